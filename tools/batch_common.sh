# shellcheck shell=sh
# Sourced (POSIX sh) by the scripts that hand work to a batch tool: the library builds
# through GNU parallel (distributed_library_build.sh) and Slurm (slurm_library_build.sh),
# and the database build through Slurm (slurm_db_build.sh). Messages are German, like the
# program's; code 2 means the call or the cluster is not usable, code 1 that the work
# failed.

# Prints $1 on stderr and ends the script with code $2 (default 1).
fail() {
    echo "$1" >&2
    exit "${2:-1}"
}

# Whether $1 is a whole number without leading zeros from $2 to $3.
number_in() {
    case "$1" in
    0 | [1-9] | [1-9][0-9] | [1-9][0-9][0-9] | [1-9][0-9][0-9][0-9] | [1-9][0-9][0-9][0-9][0-9]) ;;
    *) return 1 ;;
    esac
    [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]
}

# Sets CLI to the absolute path of orvane-cli on the nodes: ORVANE_CLI, else orvane-cli on
# the PATH here.
find_cli() {
    CLI=${ORVANE_CLI:-$(command -v orvane-cli || true)}
    [ -n "$CLI" ] || fail "orvane-cli nicht gefunden; ORVANE_CLI nennt den Pfad." 2
    case "$CLI" in
    /*) ;;
    *) CLI=$(cd "$(dirname "$CLI")" && pwd)/$(basename "$CLI") ;;
    esac
}

# Ends the script with code 2 unless sbatch is there and munge and slurmctld answer. Each
# look is bounded, so nothing hangs.
check_cluster() {
    command -v sbatch >/dev/null 2>&1 ||
        fail "Slurm fehlt: sbatch nicht gefunden (Debian-Paket slurm-client)." 2
    # munge: the socket named in the configuration (AuthInfo=socket=...), else its default.
    conf=${SLURM_CONF:-/etc/slurm/slurm.conf}
    if command -v munge >/dev/null 2>&1 &&
        ! grep -Eiq '^[[:space:]]*AuthType[[:space:]]*=[[:space:]]*auth/(none|jwt|slurm)' "$conf" 2>/dev/null; then
        sock=$(sed -n 's/^[[:space:]]*AuthInfo[[:space:]]*=.*socket=\([^,[:space:]]*\).*/\1/Ip' \
            "$conf" 2>/dev/null | tail -n 1)
        if ! timeout 10 munge -n ${sock:+-S "$sock"} </dev/null >/dev/null 2>&1; then
            fail "munge läuft nicht oder ist nicht erreichbar${sock:+ (Socket $sock)}: Slurm kann
Aufträge nicht beglaubigen. Starten Sie munged (z. B. systemctl start munge)." 2
        fi
    fi
    ping=$(timeout 20 scontrol ping 2>&1) || true
    case "$ping" in
    *UP*) ;;
    *)
        fail "slurmctld läuft nicht oder ist nicht erreichbar (scontrol ping). Starten Sie
slurmctld oder prüfen Sie SLURM_CONF. Antwort: ${ping:-keine}" 2
        ;;
    esac
}

# --- The library builds -----------------------------------------------------------------
# Ends the script with code 2 unless the segments FIRST ($1) to LAST ($2) are library
# segments (0 <= FIRST <= LAST <= 17), SHARDS ($3) is at least 1 and THREADS ($4) is a
# thread count of library calc (0 to 128).
check_library_args() {
    number_in "$1" 0 17 || fail "FIRST: ein Segment von 0 bis 17 erwartet, nicht \"$1\"." 2
    number_in "$2" "$1" 17 || fail "LAST: ein Segment von FIRST ($1) bis 17 erwartet, nicht \"$2\"." 2
    number_in "$3" 1 99999 || fail "SHARDS: 1 bis 99999 erwartet, nicht \"$3\"." 2
    number_in "$4" 0 128 || fail "THREADS: 0 bis 128 erwartet, nicht \"$4\"." 2
}

# Prints the depth of segment $1: the entry of the comma-separated list $2 counted from
# segment 0. Ends the script with code 2 when the list has no number there.
segment_depth() {
    d=$(echo "$2" | cut -d, -f$(($1 + 1)))
    case "$d" in
    "" | *[!0-9]*) fail "Keine Tiefe für Segment $1 in $2." 2 ;;
    esac
    echo "$d"
}

# Imports the entries files part-$2-*.sbib that shards of segment $2 left in folder $1
# into $BIB with $CLI, and removes them. False when the import refuses one (damaged):
# every file is then renamed to *.nicht-eingelesen, and the caller lets the shards run
# again; each calculates only what is still open (the other files were imported).
import_leftovers() {
    seg=$2
    set -- "$1"/part-"$2"-*.sbib
    [ -e "$1" ] || return 0
    if "$CLI" library import "$BIB" --segment "$seg" "$@"; then
        rm -f "$@"
        return 0
    fi
    for f; do mv -f "$f" "$f.nicht-eingelesen"; done
    return 1
}
