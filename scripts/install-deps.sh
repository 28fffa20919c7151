#!/usr/bin/env bash
# Installs the Debian packages Quorlen needs to build, test and run; asks apt only for what is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config libgtest-dev libgmock-dev clang clang-format libclang-rt-14-dev
    libseqan3-dev libcereal-dev
    primer3 ncbi-blast+ samtools exonerate snakemake
    libgtk2.0-dev xvfb xauth xdotool imagemagick xfonts-base
    vt-examples bowtie2-examples
    libhts-dev libhtscodecs-dev tabix nlohmann-json3-dev python3-jsonschema libxxhash-dev python3-biopython
    groff-base
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
