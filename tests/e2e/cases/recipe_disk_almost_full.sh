# The recipe "disk almost full" warns only when the volume has fewer bytes
# free than asked: twice and half the free space df sees, both past 4 GiB
# on most disks, so that a comparison in 32 bits would get one wrong.
free=$(df --output=avail -B1 . | tail -n 1)
tarn-cli run --on-question=fail --quiet -D volume=. -D min_free=$((free / 2)) \
    "$EXAMPLES/disk-almost-full.trn"
echo "status $?"
tarn-cli run --on-question=fail --quiet -D volume=. -D min_free=$((free * 2)) \
    "$EXAMPLES/disk-almost-full.trn" 2>warning.txt
echo "status $?"
sed 's/[0-9]\{4,\}/N/g' warning.txt
# STDOUT: status 0
# STDOUT: status 0
# STDOUT: [Disk almost full]
# STDOUT: Warning: Only N bytes are free on ., fewer than N.
# STDOUT: Answer (ok) [ok]: ok
