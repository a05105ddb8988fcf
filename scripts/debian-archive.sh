#!/usr/bin/env bash
# Prints the address of the machine's Debian archive and the keyring that checks it, as
# "URI KEYRING". The security archive and discs never count.
#
# Where apt has fetched an entry's lists, apt says whose archive it is: such an entry counts
# only when its Release file names Debian as origin and label, and it comes first. An entry
# without lists yet (apt-get update has not run since it was added) is judged from what it
# says itself, in this order: checked with Debian's archive keyring; naming no keyring and
# not marked trusted (apt then checks it with the machine's own keys, Debian's among them);
# anything else. Within each rank the first entry in apt's order wins: sources.list, then
# the one-line *.list and deb822 *.sources files of sources.list.d. An entry that names no
# keyring is checked with Debian's archive keyring.
#   scripts/debian-archive.sh [APT_DIR]
# APT_DIR is /etc/apt with apt's own lists unless given; a given APT_DIR keeps its lists in
# APT_DIR/lists.
set -euo pipefail
shopt -s nullglob
export LC_ALL=C

debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg
apt_dir=/etc/apt
apt_options=()
if [ $# -gt 0 ]; then
    apt_dir=$1
    if [ -d "$apt_dir" ]; then
        apt_dir=$(cd "$apt_dir" && pwd)
    fi
    apt_options=(
        -o "Dir::Etc=$apt_dir" -o Dir::Etc::SourceList=sources.list -o Dir::Etc::SourceParts=sources.list.d
        -o "Dir::State::Lists=$apt_dir/lists"
    )
fi

# Prints "LOCATION<tab>URI<tab>SUITE<tab>KEYRING<tab>TRUSTED" for each entry of a one-line
# file, LOCATION being FILE:LINE as apt names it:
#   deb [option=value ...] URI SUITE COMPONENT...
one_line_entries() {
    awk -v OFS='\t' '
        { sub(/#.*/, "") }
        $1 != "deb" && $1 != "deb-src" { next }
        {
            keyring = ""
            trusted = "no"
            if ($2 ~ /^\[/) {
                end = index($0, "]")
                options = substr($0, index($0, "[") + 1, end - index($0, "[") - 1)
                n = split(options, option, " ")
                for (i = 1; i <= n; i++) {
                    if (option[i] ~ /^signed-by=/)
                        keyring = substr(option[i], 11)
                    else if (option[i] == "trusted=yes")
                        trusted = "yes"
                }
                $0 = $1 " " substr($0, end + 1)
            }
            print FILENAME ":" FNR, $2, $3, keyring, trusted
        }' "$1"
}

# The same for each enabled stanza of a deb822 file, from its first suite, one line for each
# of its URIs. LOCATION is FILE:STANZA, counting the stanzas that have fields, as apt does.
deb822_entries() {
    awk -v OFS='\t' '
        BEGIN { RS = ""; FS = "\n" }
        {
            types = uris = suite = keyring = ""
            trusted = "no"
            enabled = "yes"
            fields = 0
            for (i = 1; i <= NF; i++) {
                if ($i !~ /^[A-Za-z-]+:/)
                    continue
                fields++
                name = tolower(substr($i, 1, index($i, ":") - 1))
                value = substr($i, index($i, ":") + 1)
                split(value, words, " ")
                if (name == "types") types = value
                else if (name == "uris") uris = value
                else if (name == "suites") suite = words[1]
                else if (name == "signed-by") keyring = words[1]
                else if (name == "trusted") trusted = tolower(words[1])
                else if (name == "enabled") enabled = tolower(words[1])
            }
            if (fields == 0)
                next
            stanza++
            if (enabled == "no" || types !~ /(^|[ \t])deb(-src)?([ \t]|$)/)
                next
            n = split(uris, uri, " ")
            for (j = 1; j <= n; j++)
                print FILENAME ":" stanza, uri[j], suite, keyring, trusted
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

# "LOCATION<tab>URI<tab>ORIGIN<tab>LABEL" for every index that apt has fetched.
fetched_indexes() {
    apt-get "${apt_options[@]}" indextargets \
        --format $'$(SOURCESENTRY)\t$(REPO_URI)\t$(ORIGIN)\t$(LABEL)' 2> /dev/null || true
}

archive=$(awk -F '\t' -v debian_keyring="$debian_keyring" '
    function key(location, uri) {
        sub(/\/+$/, "", uri)
        return location "\t" uri
    }
    FILENAME == ARGV[1] {
        k = key($1, $2)
        if (!(k in debian))
            debian[k] = 0
        if ($3 == "Debian" && $4 == "Debian")
            debian[k] = 1
        next
    }
    $2 ~ /^cdrom:/ || ($2 " " $3) ~ /security/ { next }
    {
        k = key($1, $2)
        if (k in debian) {
            if (!debian[k])
                next
            rank = 0
        } else if ($4 ~ /^\/usr\/share\/keyrings\/debian-archive-/) {
            rank = 1
        } else if ($4 == "" && $5 != "yes") {
            rank = 2
        } else {
            rank = 3
        }
        if (best == "" || rank < best_rank) {
            best = $2 " " ($4 == "" ? debian_keyring : $4)
            best_rank = rank
        }
    }
    END {
        if (best != "")
            print best
    }' <(fetched_indexes) <(entries))

if [ -n "$archive" ]; then
    echo "$archive"
    exit 0
fi

echo "debian-archive: no Debian archive in $apt_dir/sources.list or $apt_dir/sources.list.d/;" \
    "add your Debian mirror's entry there (see sources.list(5)) and run again" >&2
exit 1
