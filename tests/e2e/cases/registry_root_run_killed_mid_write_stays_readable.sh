# NEEDS: root
# Root's write to machine.db is killed with -9 in the middle: another user,
# who may not write the store, still reads the last committed state, and
# again after a clean close of a later write. The writer is stopped just
# before a chosen write to the log, so each kill lands there: before the
# log's header (its index already begun anew), after the header alone, and
# with the import's changes spilling into the log.
reg=$(mktemp -d /tmp/tarn-registry-XXXXXX)
trap 'rm -rf "$reg"' EXIT
chmod 755 "$reg"
export TARN_REGISTRY_DIR=$reg
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
key='HKEY_LOCAL_MACHINE\Software\Tarn'
printf 'Windows Registry Editor Version 5.00\n\n[%s]\n"State"="committed"\n' "$key" >seed.reg
# One transaction far larger than SQLite's page cache.
awk -v key="$key" 'BEGIN {
    print "Windows Registry Editor Version 5.00\n\n[" key "]\n\"State\"=\"half\""
    bytes = "00"; for (j = 1; j < 1000; j++) bytes = bytes ",ab"
    for (i = 0; i < 4000; i++) print "\"v" i "\"=hex:" bytes
}' >big.reg
. "$HELPERS"
for write in 1 2 1000; do
    rm -rf "${reg:?}"/*
    tarn-cli registry import seed.reg
    kill_at_write $write "$reg/machine.db-wal" tarn-cli registry import big.reg
    echo "write $write: log of $(stat -c %s "$reg/machine.db-wal") bytes"
    as_user tarn-cli registry export "$key" >read.reg || echo "the other user could not export"
    grep '"State"' read.reg
    echo "$(grep -c '^"v' read.reg) values"
done

# A later write that ends cleanly keeps the log and its index for readers.
printf 'Windows Registry Editor Version 5.00\n\n[%s]\n"State"="final"\n' "$key" >final.reg
tarn-cli registry import final.reg
as_user tarn-cli registry export "$key" | grep '"State"'
stat -c '%n %a' "$reg"/machine.db* | sed "s|$reg/||"
# STDOUT: write 1: log of 0 bytes
# STDOUT: "State"="committed"
# STDOUT: 0 values
# STDOUT: write 2: log of 32 bytes
# STDOUT: "State"="committed"
# STDOUT: 0 values
# STDOUT: write 1000: log of {{...}} bytes
# STDOUT: "State"="committed"
# STDOUT: 0 values
# STDOUT: "State"="final"
# STDOUT: machine.db 644
# STDOUT: machine.db-lock 644
# STDOUT: machine.db-shm 644
# STDOUT: machine.db-wal 644
