# Installs the Debian packages the project needs, when any is missing.
# Sourced by the scripts; each passes the lists it needs:
#   tembrel_install_dependencies $TEMBREL_RUN_PACKAGES [more packages...]

# Building and running the editor; help2man and the locale sources make the manual pages.
TEMBREL_RUN_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core qt6-translations-l10n help2man locales"
# The tests, the benchmarks, the install check (with bash-completion, man-db and zsh for the
# completion and the manual pages) and grabbing windows under Xvfb.
TEMBREL_TEST_PACKAGES="ccache libbenchmark-dev libx11-dev desktop-file-utils appstream xvfb xauth xdotool bash-completion man-db zsh"
# Building the Debian package with cpack and its hardening flags, and checking it with lintian.
TEMBREL_PACKAGE_PACKAGES="dpkg-dev file lintian"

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
