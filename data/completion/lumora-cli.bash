# bash completion for lumora-cli: commands, each command's options, theme ids and bundle names
# from the library, files elsewhere.

_lumora_cli_commands="canonical sign verify envelope check diff generate import remove move rename-bundle list bundles serve export help"

_lumora_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        -*) ;;
        *) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    COMPREPLY=()
    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$_lumora_cli_commands --help --version" -- "$cur")
        return
    fi

    local IFS=$'\n'
    case $prev in
    --seed | --name | --author | --port | --address)
        return ;;
    --bundle)
        # Every bundle, empty ones too; names may hold spaces.
        mapfile -t COMPREPLY < <(compgen -W "$(lumora-cli bundles 2>/dev/null)" -- "$cur")
        return ;;
    esac

    local options=""
    case $command in
    check) options="--json --fix" ;;
    generate) options="--seed --keep-seed --name --author --complete" ;;
    move) options="--bundle --none" ;;
    list | bundles) options="--json" ;;
    serve) options="--port --address" ;;
    export) options="--bundle --css --tokens --web-css --base16 --base24 --registry" ;;
    help)
        IFS=$' \t\n'
        mapfile -t COMPREPLY < <(compgen -W "$_lumora_cli_commands" -- "$cur")
        return ;;
    esac
    if [[ $cur == -* ]]; then
        IFS=$' \t\n'
        mapfile -t COMPREPLY < <(compgen -W "$options --help" -- "$cur")
        return
    fi
    case $command in
    remove | move | export)
        mapfile -t COMPREPLY < <(compgen -W "$(lumora-cli list 2>/dev/null | cut -f1)" -- "$cur")
        [[ $command == export && ${#COMPREPLY[@]} -eq 0 ]] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    rename-bundle)
        # The bundle to rename; the new name is the user's own.
        [[ $COMP_CWORD -eq $((i + 1)) ]] && mapfile -t COMPREPLY < <(compgen -W "$(lumora-cli bundles 2>/dev/null)" -- "$cur")
        ;;
    generate)
        [[ " ${COMP_WORDS[*]} " == *" --complete "* ]] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    list | bundles | serve) ;;
    *)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    esac
}

complete -o filenames -F _lumora_cli lumora-cli
