#!/usr/bin/env bash
# Prints the address of the machine's Debian archive and the keyring that checks it, as
# "URI KEYRING": the first apt entry that is neither the security archive nor a disc, read in
# apt's order from sources.list, then from the one-line *.list and deb822 *.sources files of
# sources.list.d. An entry that names no keyring is checked with Debian's archive keyring.
#   scripts/debian-archive.sh [APT_DIR]      (APT_DIR is /etc/apt unless given)
set -euo pipefail
shopt -s nullglob
export LC_ALL=C

apt_dir=${1:-/etc/apt}
debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# Prints "URI SUITE KEYRING" for each entry of a one-line file:
#   deb [option=value ...] URI SUITE COMPONENT...
one_line_entries() {
    awk '
        { sub(/#.*/, "") }
        $1 != "deb" && $1 != "deb-src" { next }
        {
            keyring = ""
            if ($2 ~ /^\[/) {
                end = index($0, "]")
                options = substr($0, index($0, "[") + 1, end - index($0, "[") - 1)
                n = split(options, option, " ")
                for (i = 1; i <= n; i++)
                    if (option[i] ~ /^signed-by=/)
                        keyring = substr(option[i], 11)
                $0 = $1 " " substr($0, end + 1)
            }
            print $2, $3, keyring
        }' "$1"
}

# Prints "URI SUITE KEYRING" for each stanza of a deb822 file, from its first URI and suite.
deb822_entries() {
    awk '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = uri = suite = keyring = ""
            for (i = 1; i <= NF; i++) {
                if ($i !~ /^[A-Za-z-]+:/)
                    continue
                name = tolower(substr($i, 1, index($i, ":") - 1))
                split(substr($i, index($i, ":") + 1), words, " ")
                value = words[1]
                if (name == "types") types = $i
                else if (name == "uris") uri = value
                else if (name == "suites") suite = value
                else if (name == "signed-by") keyring = value
            }
            if (types ~ /[ \t]deb(-src)?([ \t]|$)/ && uri != "")
                print uri, suite, keyring
        }' "$1"
}

entries() {
    local file
    if [ -f "$apt_dir/sources.list" ]; then
        one_line_entries "$apt_dir/sources.list"
    fi
    for file in "$apt_dir"/sources.list.d/*; do
        case $file in
            *.list) one_line_entries "$file" ;;
            *.sources) deb822_entries "$file" ;;
        esac
    done
}

while read -r uri suite keyring; do
    case "$uri $suite" in
        cdrom:* | *security*) continue ;;
    esac
    echo "$uri ${keyring:-$debian_keyring}"
    exit 0
done < <(entries)

echo "debian-archive: no Debian archive in $apt_dir/sources.list or $apt_dir/sources.list.d/;" \
    "add your Debian mirror's entry there (see sources.list(5)) and run again" >&2
exit 1
