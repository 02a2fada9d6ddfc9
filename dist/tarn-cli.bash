# bash completion for tarn-cli                             -*- shell-script -*-
# Plain bash (compgen, compopt), so it works without the bash-completion
# package too.

# The subcommands below a subcommand path ("" is the program itself).
_tarn_cli_subcommands() {
    case "$1" in
        "") echo "show check export import run debug registry schedule" ;;
        registry) echo "export import" ;;
        schedule) echo "add list remove" ;;
    esac
}

# The options of a subcommand path.
_tarn_cli_options() {
    case "$1" in
        "") echo "-h --help --version" ;;
        import) echo "-h --help -o --output" ;;
        "registry import") echo "-h --help --strict" ;;
        show) echo "-h --help --numbers" ;;
        check) echo "-h --help -D --define" ;;
        run)
            echo "-h --help -D --define --on-question --non-interactive --quiet --verbose --log" \
                "--dry-run"
            ;;
        debug)
            echo "-h --help -D --define --on-question --non-interactive --quiet --verbose --log"
            ;;
        "schedule add") echo "-h --help --on --name --system --no-enable --force" ;;
        "schedule list" | "schedule remove") echo "-h --help --system" ;;
        *) echo "-h --help" ;;
    esac
}

# Sets the offers to the lines that the command prints.
_tarn_cli_offer() {
    mapfile -t COMPREPLY < <("$@")
}

# Offers folders and the files whose names end in one of the extensions.
_tarn_cli_files() {
    local extension
    compopt -o filenames 2>/dev/null
    _tarn_cli_offer compgen -d -- "$cur"
    for extension in "$@"; do
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -X "!*.$extension" -- "$cur")
    done
}

_tarn_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local path="" word i
    COMPREPLY=()

    # Words before the cursor that name subcommands make the path; the
    # first other word ends it.
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == -* ]] && continue
        [[ " $(_tarn_cli_subcommands "$path") " == *" $word "* ]] || break
        path=${path:+$path }$word
    done

    # The value of --on-question, typed as "--on-question MODE" or
    # "--on-question=MODE" (bash splits the word at "=").
    if [[ $prev == --on-question || ($prev == = && ${COMP_WORDS[COMP_CWORD - 2]} == --on-question) ]]; then
        _tarn_cli_offer compgen -W "first no fail" -- "$cur"
        return
    fi
    case "$prev" in
        -o | --output)
            _tarn_cli_files trn
            return
            ;;
        --log)
            compopt -o filenames 2>/dev/null
            _tarn_cli_offer compgen -f -- "$cur"
            return
            ;;
        -D | --define | --on | --name) return ;;
    esac

    if [[ $cur == -* ]]; then
        _tarn_cli_offer compgen -W "$(_tarn_cli_options "$path")" -- "$cur"
        return
    fi
    case "$path" in
        "" | registry | schedule)
            _tarn_cli_offer compgen -W "$(_tarn_cli_subcommands "$path")" -- "$cur"
            ;;
        show | check | export | run | debug | "schedule add") _tarn_cli_files trn json ;;
        import) _tarn_cli_files json ;;
        "registry import") _tarn_cli_files reg ;;
    esac
} && complete -F _tarn_cli tarn-cli
