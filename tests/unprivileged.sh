#!/bin/sh
# Runs a test without root's right to write in any folder, so that a read-only folder stays
# read-only for it; an ordinary user runs it as it is.
if [ "$(id -u)" -eq 0 ]; then
    exec setpriv --bounding-set=-dac_override,-dac_read_search,-fowner,-linux_immutable \
        --inh-caps=-dac_override,-dac_read_search,-fowner,-linux_immutable -- "$@"
fi
exec "$@"
