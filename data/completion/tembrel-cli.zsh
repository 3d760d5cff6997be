#compdef tembrel-cli
# zsh completion for tembrel-cli: commands, options, field and routing-cell
# names (NAME=), categories, files and folders.

# The words, as the program names them:
# @WORDS@

if (( CURRENT == 2 )); then
  _describe -t commands 'команда' cli_commands
  compadd -- $cli_global_options
  return
fi
local command=$words[2]
(( $+cli_options[$command] )) || return 1

local prev=$words[CURRENT-1]
if (( $cli_value_options[(Ie)$prev] )); then
  (( $cli_dir_options[(Ie)$prev] )) && _files -/
  return
fi
if [[ $PREFIX == -* ]]; then
  compadd -- ${=cli_options[$command]} --help
  return
fi

# The operand at the cursor: the words before it that are neither options
# nor their values.
local -i i operand=1
for (( i = 3; i < CURRENT; i++ )); do
  if [[ $words[i] == -* ]]; then
    [[ $words[i] != *=* ]] && (( $cli_value_options[(Ie)$words[i]] )) && (( i++ ))
  else
    (( operand++ ))
  fi
done
local -a kinds=(${=cli_operands[$command]})
local kind=$kinds[operand]
[[ -z $kind && $kinds[-1] == *+ ]] && kind=$kinds[-1]
case ${kind%+} in
  name)
    [[ $PREFIX == *=* ]] && return
    compadd -S '=' -- $cli_names
    ;;
  category) compadd -- $cli_categories ;;
  file) _files ;;
esac
