# NEEDS: root
# Root's write to machine.db is killed with -9 in the middle (its changes
# already spilling into the log): another user, who may not write the
# store, still reads the last committed state, and again after a clean
# close of a later write.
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

landed=0
delay=0.05
for _ in $(seq 30); do
    rm -rf "${reg:?}"/*
    tarn-cli registry import seed.reg
    tarn-cli registry import big.reg &
    writer=$!
    sleep $delay
    kill -9 $writer 2>/dev/null
    wait $writer
    status=$?
    log=$(stat -c %s "$reg/machine.db-wal")
    # Read as the other user: the state before the import, or after it
    # when the kill came after its commit; never a part of it.
    as_user tarn-cli registry export "$key" >read.reg || echo "the other user could not read"
    values=$(grep -c '^"v' read.reg)
    if grep -q '"State"="committed"' read.reg; then
        [ "$values" -eq 0 ] || echo "a part of the import was read: $values values"
    elif grep -q '"State"="half"' read.reg; then
        [ "$values" -eq 4000 ] || echo "a part of the import was read: $values values"
    else
        echo "no state was read"
    fi
    if [ $status -eq 137 ] && [ "$log" -gt 1000000 ]; then
        landed=1
        break
    fi
    # Too late: wait less; too early: wait longer.
    if [ $status -eq 0 ]; then
        delay=$(awk -v d=$delay 'BEGIN { print d * 0.7 }')
    else
        delay=$(awk -v d=$delay 'BEGIN { print d * 1.4 }')
    fi
done
[ $landed -eq 1 ] || echo "no kill landed in the middle of the write"

# A later write that ends cleanly keeps the log and its index for readers.
printf 'Windows Registry Editor Version 5.00\n\n[%s]\n"State"="final"\n' "$key" >final.reg
tarn-cli registry import final.reg
as_user tarn-cli registry export "$key" | grep '"State"'
stat -c '%n %a' "$reg"/machine.db* | sed "s|$reg/||"
# STDOUT: "State"="final"
# STDOUT: machine.db 644
# STDOUT: machine.db-lock 644
# STDOUT: machine.db-shm 644
# STDOUT: machine.db-wal 644
