# Bash completion for daylune-cli: its commands, each command's options and their values.
_daylune_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}

    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "today convert range month times events packages --help" -- "$cur")
        return
    fi

    case $prev in
    --from)
        mapfile -t COMPREPLY < <(compgen -W "gregorian jalali" -- "$cur")
        return
        ;;
    --hijri)
        mapfile -t COMPREPLY < <(compgen -W "iran arithmetic" -- "$cur")
        return
        ;;
    --method)
        mapfile -t COMPREPLY < <(compgen -W "0 1 2 3 4 5 6 7" -- "$cur")
        return
        ;;
    --high-lat)
        mapfile -t COMPREPLY < <(compgen -W "middle seventh angle" -- "$cur")
        return
        ;;
    --asr)
        mapfile -t COMPREPLY < <(compgen -W "0 1" -- "$cur")
        return
        ;;
    --settings)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --date | --lat | --lon | --tz | --days | --fajr-angle | --maghrib-angle | --isha-angle | --offset)
        # A number or a date of the user's own.
        COMPREPLY=()
        return
        ;;
    esac

    local options
    case ${COMP_WORDS[1]} in
    today) options="--json --hijri --settings" ;;
    convert) options="--from --json --hijri --settings" ;;
    range | month) options="--hijri --settings" ;;
    times) options="--date --lat --lon --tz --method --asr --fajr-angle --maghrib-angle
                    --isha-angle --high-lat --offset --minutes --days --json --settings" ;;
    events) options="--from --all --json --hijri --settings" ;;
    packages) options="--json --settings" ;;
    *) options="" ;;
    esac
    [[ $cur == -* ]] || [ -z "$cur" ] || return
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _daylune_cli daylune-cli
