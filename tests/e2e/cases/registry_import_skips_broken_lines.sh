# A line regedit skips costs that line and the value it belongs to: each is
# named on stderr, the rest is imported and the import exits 0.
export TARN_REGISTRY_DIR=$PWD/registry
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Demo]' \
    '"Open"="no closing quote' \
    '"Count"=dword:2a ; the answer' \
    '"Blob"=hex:01,\' \
    '  zz' \
    '"Path"="C:\Temp"' \
    '"Name"="kept"' >broken.reg
tarn-cli registry import broken.reg
echo "import: $?"
tarn-cli registry export 'HKEY_CURRENT_USER\Demo'
# STDOUT: import: 0
# STDOUT: Windows Registry Editor Version 5.00
# STDOUT:
# STDOUT: [HKEY_CURRENT_USER\Demo]
# STDOUT: "Count"=dword:0000002a
# STDOUT: "Name"="kept"
# STDOUT:
# STDERR: tarn-cli: broken.reg:4: skipped: A string is not closed on its line
# STDERR: tarn-cli: broken.reg:7: skipped: Expected a hex byte
# STDERR: tarn-cli: broken.reg:8: skipped: Only \\ and \" may follow a backslash in a string
