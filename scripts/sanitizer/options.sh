# Sourced by scripts/test.sh --sanitize: how the sanitizer build runs. Any report from our code stops
# the process with a non-zero status, so the test that ran it fails.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
# The software GL driver is loaded by SDL and unloaded at shutdown, before the leak check: memory its
# globals still point to then reads as leaked from an unknown module. Preloaded, it stays mapped and is
# scanned like any other library. test.sh preloads it for the test run only (not for the compilers).
SANITIZER_PRELOAD=""
for driver in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
    if [ -e "$driver" ]; then
        SANITIZER_PRELOAD="$driver"
        break
    fi
done
unset here driver
