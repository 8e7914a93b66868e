# shellcheck shell=sh
# Sourced (POSIX sh) by the scripts that hand work to Slurm: slurm_library_build.sh and
# slurm_db_build.sh. Messages are German, like the program's; code 2 means the call or the
# cluster is not usable, code 1 that the work failed.

# Prints $1 on stderr and ends the script with code $2 (default 1).
fail() {
    echo "$1" >&2
    exit "${2:-1}"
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
