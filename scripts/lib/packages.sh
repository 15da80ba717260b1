# Sourced by the scripts: the Debian packages they need, installed once.
#   source "$here/scripts/lib/packages.sh"
#   installer_paquets paquet...
# As root, the missing packages are installed with apt-get (its index updated
# first, unless apt_a_jour=1 says it just was); as another user, the exact
# sudo line is printed and the script stops. Installed packages are left as
# they are.

apt_a_jour=${apt_a_jour:-0}

# The packages among the arguments that are not installed, one a line.
paquets_manquants() {
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            echo "$p"
        fi
    done
}

installer_paquets() {
    local manquants=()
    mapfile -t manquants < <(paquets_manquants "$@")
    ((${#manquants[@]})) || return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "Paquets manquants. Installez-les avec :" >&2
        echo "  sudo apt-get install -y ${manquants[*]}" >&2
        exit 1
    fi
    echo "Installation des paquets manquants : ${manquants[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ((!apt_a_jour)); then
        apt-get update -qq
        apt_a_jour=1
    fi
    apt-get install -y -qq --no-install-recommends "${manquants[@]}"
}
