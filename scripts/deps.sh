# Installs the Debian packages the project needs, when any is missing.
# Sourced by the scripts; each passes the lists it needs:
#   tembrel_install_dependencies $TEMBREL_RUN_PACKAGES [more packages...]

# Building and running the editor.
TEMBREL_RUN_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core qt6-translations-l10n"
# The tests, the benchmarks, the install check and grabbing windows under Xvfb.
TEMBREL_TEST_PACKAGES="ccache libbenchmark-dev libx11-dev desktop-file-utils appstream xvfb xauth xdotool"
# Building the Debian package with cpack.
TEMBREL_PACKAGE_PACKAGES="dpkg-dev file"

tembrel_install_dependencies() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
