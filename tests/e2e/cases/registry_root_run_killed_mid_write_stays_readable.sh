# NEEDS: root
# NEEDS: unsanitized timing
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

# Until three kills have landed between the import's first write and its
# commit (its log has begun and the other user reads the state before it).
# Up to 150 tries it also waits for one kill before the first page reached
# the log, where the log's header and its index disagree; how often that
# lands depends on the machine's timing, so it is sought, not required.
landed=0
fresh=0
delay=0.05
for try in $(seq 400); do
    rm -rf "${reg:?}"/*
    tarn-cli registry import seed.reg
    tarn-cli registry import big.reg &
    writer=$!
    sleep $delay
    # The shell's note of the killed job goes to the block's stderr.
    {
        kill -9 $writer
        wait $writer
    } 2>/dev/null
    status=$?
    log=$(stat -c %s "$reg/machine.db-wal")
    # Read as the other user: the state before the import, or after it
    # when the kill came after its commit; never a part of it.
    as_user tarn-cli registry export "$key" >read.reg || echo "the other user could not read"
    values=$(grep -c '^"v' read.reg)
    if grep -q '"State"="committed"' read.reg; then
        [ "$values" -eq 0 ] || echo "a part of the import was read: $values values"
        state=before
    elif grep -q '"State"="half"' read.reg; then
        [ "$values" -eq 4000 ] || echo "a part of the import was read: $values values"
        state=after
    else
        echo "no state was read"
        state=none
    fi
    if [ $status -eq 0 ] || [ $state = after ]; then
        delay=$(awk -v d=$delay 'BEGIN { print d * 0.8 }')
    elif [ "$log" -eq 0 ]; then
        delay=$(awk -v d=$delay 'BEGIN { print d * 1.25 }')
    elif [ $state = before ]; then
        landed=$((landed + 1))
        [ "$log" -lt 4096 ] && fresh=$((fresh + 1))
        [ $landed -ge 3 ] && { [ $fresh -ge 1 ] || [ "$try" -ge 150 ]; } && break
        # Nearer to the first write.
        [ "$log" -ge 4096 ] && delay=$(awk -v d=$delay 'BEGIN { print d * 0.9 }')
    fi
done
# A machine whose timing lands no kill mid-write cannot show the case.
if [ $landed -eq 0 ]; then
    echo "skipped: no kill landed in the middle of the write" >&2
    exit 77
fi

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
