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
# Building Qt for Windows from Debian's qt6-base source with MinGW-w64; Debian's own Qt gives the
# host tools (moc, rcc, uic), dpkg-dev unpacks the source and perl runs its header generator.
TEMBREL_WINDOWS_QT_PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools dpkg-dev perl"
# Packing a Windows build: NSIS for the installer, zip for the portable copy, icoutils for the
# icon, MinGW's objdump for the DLLs the programs import, Qt's Russian texts, dpkg-dev for the date
# of the changelog, Wine where the icons must be drawn by the Windows build's own tool.
TEMBREL_WINDOWS_PACKAGE_PACKAGES="nsis zip icoutils binutils-mingw-w64-x86-64 qt6-base-dev-tools qt6-translations-l10n dpkg-dev wine wine64"
# Cross-building the Windows programs with that Qt, running their tests under Wine (offscreen, with
# the DejaVu fonts; Xvfb for a real display), and packing the installer and the zip.
TEMBREL_WINDOWS_PACKAGES="$TEMBREL_WINDOWS_QT_PACKAGES $TEMBREL_WINDOWS_PACKAGE_PACKAGES fonts-wine fonts-dejavu-core xvfb xauth"

# Runs a command as root: directly when root, else through sudo, else fails saying why.
tembrel_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "Needs root to run: $*" >&2
        echo "Run this script as root, install sudo, or run that command as root first." >&2
        return 1
    fi
}

tembrel_install_dependencies() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    tembrel_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    tembrel_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
