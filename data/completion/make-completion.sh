#!/usr/bin/env bash
# Writes the bash and zsh completion of tembrel-cli, taking every word from
# the built program itself: the commands, their options and operands from
# its --help, the field and routing-cell names from a dump, the categories
# from the preset listing.
#   make-completion.sh TEMBREL_CLI TEMPLATE_DIR OUT_DIR
set -euo pipefail
cli="$1" templates="$2" out="$3"
export ASAN_OPTIONS=detect_leaks=0
empty="$(mktemp -d)"
trap 'rm -rf "$empty"' EXIT

help="$("$cli" --help)"
# A dump of an empty profile (read from standard input) gives every name
# that `set` takes as "NAME = HH"; the blocks follow as "CATEGORY: ...".
names="$("$cli" dump - --presets "$empty" </dev/null 2>/dev/null | awk '$2 == "=" { print $1 }')"
categories="$("$cli" presets --presets "$empty" | awk -F': ' '{ print $1 }')"
[ -n "$names" ] && [ -n "$categories" ] || { echo "make-completion.sh: no names from $cli" >&2; exit 1; }

# What completes an operand of each placeholder in the usage lines.
operand_kind() {
  case "$1" in
    CATEGORY) echo category ;;
    NAME=*) echo name ;;
    PRESET) echo preset ;;
    *) echo file ;;
  esac
}

# One line per command: NAME|OPTIONS|OPERAND KINDS|DESCRIPTION. A kind ending
# in + repeats for every further operand; an option followed by DIR takes a
# folder, by any other placeholder a free text.
commands=""
value_options="" dir_options=""
while IFS= read -r usage && IFS= read -r description; do
  read -r _ command rest <<<"$usage"
  read -ra tokens <<<"${rest//[\[\]]/}"
  options="" kinds=""
  for ((i = 0; i < ${#tokens[@]}; i++)); do
    token="${tokens[i]}" next="${tokens[i + 1]:-}"
    if [[ $token == --* ]]; then
      options+=" $token"
      if [[ $next =~ ^[A-Z] ]]; then
        value_options+=" $token"
        [ "$next" = DIR ] && dir_options+=" $token"
        ((++i))
      fi
    elif [ "$token" = ... ]; then
      kinds+="+"
    else
      kinds+=" $(operand_kind "$token")"
    fi
  done
  description="$(sed 's/^ *//' <<<"$description")"
  commands+="$command|${options# }|${kinds# }|$description"$'\n'
done < <(grep -A1 '^  tembrel-cli [a-z]' <<<"$help" | grep -v '^--$')
global_options="$(grep '^  tembrel-cli --' <<<"$help" | grep -o -- '--[a-z-]*' | tr '\n' ' ')"

words() { tr '\n' ' ' <<<"$1" | sed 's/ $//'; }
unique() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -u | tr '\n' ' ' | sed 's/ $//'; }

# The same words in the syntax of each shell's associative arrays.
bash_words() {
  echo "_tembrel_cli_commands=($(words "$(cut -d'|' -f1 <<<"$commands")") ${global_options% })"
  echo "_tembrel_cli_names=($(words "$names"))"
  echo "_tembrel_cli_categories=($(words "$categories"))"
  echo "_tembrel_cli_value_options=($(unique "$value_options"))"
  echo "_tembrel_cli_dir_options=($(unique "$dir_options"))"
  echo "declare -gA _tembrel_cli_options=("
  while IFS='|' read -r command options _ _; do [ -n "$command" ] && echo "  [$command]=\"$options\""; done <<<"$commands"
  echo ")"
  echo "declare -gA _tembrel_cli_operands=("
  while IFS='|' read -r command _ kinds _; do [ -n "$command" ] && echo "  [$command]=\"$kinds\""; done <<<"$commands"
  echo ")"
}

zsh_words() {
  echo "local -a cli_commands=("
  while IFS='|' read -r command _ _ description; do
    [ -n "$command" ] && echo "  '$command:${description//\'/\'\\\'\'}'"
  done <<<"$commands"
  echo ")"
  echo "local -a cli_global_options=(${global_options% })"
  echo "local -a cli_names=($(words "$names"))"
  echo "local -a cli_categories=($(words "$categories"))"
  echo "local -a cli_value_options=($(unique "$value_options"))"
  echo "local -a cli_dir_options=($(unique "$dir_options"))"
  echo "local -A cli_options=("
  while IFS='|' read -r command options _ _; do [ -n "$command" ] && echo "  $command '$options'"; done <<<"$commands"
  echo ")"
  echo "local -A cli_operands=("
  while IFS='|' read -r command _ kinds _; do [ -n "$command" ] && echo "  $command '$kinds'"; done <<<"$commands"
  echo ")"
}

# Each template has the line "# @WORDS@" where the words go.
fill() {
  local template="$1" target="$2" data
  data="$("$3")"
  mkdir -p "$(dirname "$target")"
  WORDS="$data" awk '$0 == "# @WORDS@" { print ENVIRON["WORDS"]; next } { print }' "$template" >"$target.tmp"
  mv "$target.tmp" "$target"
}
fill "$templates/tembrel-cli.bash" "$out/bash/tembrel-cli" bash_words
fill "$templates/tembrel-cli.zsh" "$out/zsh/_tembrel-cli" zsh_words
