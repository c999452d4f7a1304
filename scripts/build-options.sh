# shellcheck shell=bash
# Sourced by scripts/run.sh and scripts/test.sh: the one configuration of build/ that both
# commands build in. run.sh builds the deliverables and the demo data folder from it, test.sh
# everything; whichever comes second finds the other's objects up to date.
#
# CMake keeps in build/CMakeCache.txt whatever an earlier configure was given: every setting
# the build depends on is given here each time, and `vlcr_configure` configures afresh (the
# cache dropped, the objects kept) when the folder was configured otherwise, by hand or by an
# older checkout, so neither command builds with options it did not ask for.

# The compiler cache lives outside the clone, so later clean clones on this machine reuse it;
# paths below the checkout hash alike whatever folder the clone is in.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vellicor-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}" CCACHE_NOHASHDIR=1
# The cache finds a compile by its command and the contents of the files it read, as the
# compiler's dependency list names them ("depend" mode), never by running the preprocessor
# first: on an empty cache that extra pass cost every compile it missed, 16 % more processor
# time in the check that compiles sources on their own (94 s against 81 s without the cache, 76 s
# in this mode, for 16 of its sources).
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"

build_options=(
    -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    # clang compiles the whole build in about three quarters of GCC 12's processor time at the
    # same options (tests/README.md has the figures); the sanitizer build and the check that
    # each source compiles on its own are clang's too. The code stays GCC-clean: a build
    # configured without these options takes the system's compiler, GCC.
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    # Line tables only (-g1): backtraces and sanitizer reports still name files and lines, and a
    # source compiles in about three quarters of the time full debug information takes.
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    # Each target compiles its sources in batches of 16 (cmake/UnityBuild.cmake): the toolkit's,
    # the engine's and the test framework's headers are read once a batch instead of once a
    # source. scripts/compile-alone.py checks that each source compiles without its batch too.
    -DCMAKE_UNITY_BUILD=ON
    # lld links the test programs in less than half the time of the system's linker.
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
    # Each headless model test program runs as one ctest test, its cases shuffled in one process
    # (as the sanitizer build runs it): starting a test program costs more than most of its
    # cases. It changes only how ctest runs the tests, not what is compiled.
    -DVLCR_WHOLE_MODEL_TESTS=ON
    -DVLCR_SANITIZE=OFF -DVLCR_FUZZ=OFF -DVLCR_BENCH=ON
    # Flags from the environment (CFLAGS, CXXFLAGS) are not taken: the compile is always the same.
    -DCMAKE_C_FLAGS= -DCMAKE_CXX_FLAGS=
)

# The options of the last configure, as a line: compared with the ones asked for now.
build_options_stamp=build/vlcr-build-options.txt

# Configures build/ with build_options (the compilers included: CC and CXX are not taken).
vlcr_configure() {
    local asked
    asked="$(printf '%s ' "${build_options[@]}")"
    if [ -f build/CMakeCache.txt ] && [ "$(cat "$build_options_stamp" 2>/dev/null)" != "$asked" ]; then
        echo "build/ was configured with other options: configuring it afresh"
        cmake --fresh -S . -B build "${build_options[@]}"
    else
        cmake -S . -B build "${build_options[@]}"
    fi
    echo "$asked" > "$build_options_stamp"
}
