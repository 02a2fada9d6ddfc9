# Inputs larger than 1 GiB are refused before they are read (sparse files
# here, so that nothing is on the disk), with status 65.
for name in big.trn big.json big.reg; do truncate -s 1073741825 "$name"; done
export TARN_REGISTRY_DIR=$PWD/registry
tarn-cli show big.trn
echo "show: $?"
tarn-cli import big.json -o out.trn
echo "import: $?"
tarn-cli registry import big.reg
echo "registry import: $?"
test -e out.trn || echo "nothing written"
# STDOUT: show: 65
# STDOUT: import: 65
# STDOUT: registry import: 65
# STDOUT: nothing written
# STDERR: tarn-cli: big.trn is larger than 1 GiB
# STDERR: tarn-cli: big.json is larger than 1 GiB
# STDERR: tarn-cli: big.reg is larger than 1 GiB
