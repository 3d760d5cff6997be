# bash completion for tembrel-cli: commands, options, field and routing-cell
# names (NAME=), categories, files and folders.

# The words, as the program names them:
# @WORDS@

_tembrel_cli() {
    local cur prev words cword split
    _init_completion -s -n = || return

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "${_tembrel_cli_commands[*]}" -- "$cur"))
        return
    fi
    local command=${words[1]}
    [[ -v _tembrel_cli_options[$command] ]] || return

    if [[ " ${_tembrel_cli_value_options[*]} " == *" $prev "* ]]; then
        [[ " ${_tembrel_cli_dir_options[*]} " == *" $prev "* ]] && _filedir -d
        return
    fi
    $split && return
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${_tembrel_cli_options[$command]} --help" -- "$cur"))
        return
    fi

    # The operand at the cursor: the words before it that are neither
    # options nor their values.
    local i operand=0
    for ((i = 2; i < cword; i++)); do
        if [[ ${words[i]} == -* ]]; then
            [[ ${words[i]} != *=* && " ${_tembrel_cli_value_options[*]} " == *" ${words[i]} "* ]] && ((i++))
        else
            ((operand++))
        fi
    done
    local kinds=(${_tembrel_cli_operands[$command]}) kind
    kind=${kinds[operand]-}
    [[ -z $kind && ${kinds[-1]-} == *+ ]] && kind=${kinds[-1]}
    case ${kind%+} in
        name)
            [[ $cur == *=* ]] && return
            COMPREPLY=($(compgen -W "${_tembrel_cli_names[*]}" -S = -- "$cur"))
            compopt -o nospace 2>/dev/null
            ;;
        category) COMPREPLY=($(compgen -W "${_tembrel_cli_categories[*]}" -- "$cur")) ;;
        file) _filedir ;;
    esac
}
complete -F _tembrel_cli tembrel-cli
