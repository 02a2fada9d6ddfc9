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
                "--define-file --dry-run --strict-modes"
            ;;
        debug)
            echo "-h --help -D --define --on-question --non-interactive --quiet --verbose --log"
            ;;
        "schedule add")
            echo "-h --help --on --name --system --no-enable --force --random-delay --timeout" \
                "-p --property"
            ;;
        "schedule list") echo "-h --help --system --json" ;;
        "schedule remove") echo "-h --help --system" ;;
        *) echo "-h --help" ;;
    esac
}

# The names of the schedules: the timers tarn-cli wrote, user or system.
_tarn_cli_schedules() {
    local folder=${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user timer
    [[ " ${COMP_WORDS[*]} " == *" --system "* ]] && folder=/etc/systemd/system
    for timer in "$folder"/tarn-*.timer; do
        [ -e "$timer" ] || continue
        timer=${timer##*/tarn-}
        echo "${timer%.timer}"
    done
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
    # After schedule add's "--" come the options of the run it schedules.
    if [[ $path == "schedule add" ]]; then
        for ((i = 1; i < COMP_CWORD; i++)); do
            [[ ${COMP_WORDS[i]} == -- ]] && path=run
        done
    fi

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
        --log | --define-file)
            compopt -o filenames 2>/dev/null
            _tarn_cli_offer compgen -f -- "$cur"
            return
            ;;
        --on)
            _tarn_cli_offer compgen -W "hourly daily weekly monthly" -- "$cur"
            return
            ;;
        -D | --define | --name | --random-delay | --timeout | -p | --property) return ;;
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
        "schedule remove") _tarn_cli_offer compgen -W "$(_tarn_cli_schedules)" -- "$cur" ;;
        "registry import") _tarn_cli_files reg ;;
    esac
} && complete -F _tarn_cli tarn-cli
