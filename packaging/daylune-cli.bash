# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for daylune-cli: its commands, each command's options and their values.
_daylune_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}

    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "today convert range month times events packages locate ics --help" -- "$cur")
        return
    fi

    case $prev in
    --from)
        if [ "${COMP_WORDS[2]}" = add ]; then
            mapfile -t COMPREPLY < <(compgen -W "gregorian jalali hijri" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "gregorian jalali" -- "$cur")
        fi
        return
        ;;
    --repeat)
        mapfile -t COMPREPLY < <(compgen -W "once yearly monthly" -- "$cur")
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
    --date | --lat | --lon | --tz | --days | --fajr-angle | --maghrib-angle | --isha-angle | --offset | \
        --year | --remind | --days-before)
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
    events)
        case ${COMP_WORDS[2]} in
        add) options="--from --repeat --holiday --remind --days-before --hijri --settings" ;;
        mine) options="--json" ;;
        remove) options="" ;;
        *)
            if [ "$COMP_CWORD" -eq 2 ] && [[ $cur != -* ]]; then
                mapfile -t COMPREPLY < <(compgen -W "add mine remove" -- "$cur")
                return
            fi
            options="--from --all --json --hijri --settings"
            ;;
        esac
        ;;
    ics) options="--year --all --hijri --settings" ;;
    locate) options="--settings --json" ;;
    packages) options="--json --settings" ;;
    *) options="" ;;
    esac
    [[ $cur == -* ]] || [ -z "$cur" ] || return
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _daylune_cli daylune-cli
