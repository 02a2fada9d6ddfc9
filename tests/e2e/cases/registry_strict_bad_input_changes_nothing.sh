# Under --strict, a line that would be skipped refuses the whole file: it
# names its line and changes nothing, not even the lines before it.
export TARN_REGISTRY_DIR=$PWD/registry
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Good]\n"a"="1" ; kept either way\n\n[HKEY_CURRENT_USER\\Bad]\n"b"=dword:zz\n' >bad.reg
tarn-cli registry import --strict bad.reg
echo "import: $?"
tarn-cli registry export 'HKEY_CURRENT_USER\Good'
# STDOUT: import: 65
# STDERR: tarn-cli: bad.reg:7: A dword needs 1 to 8 hex digits
# STDERR: tarn-cli: Could not open HKEY_CURRENT_USER\Good - No such file or directory
# STATUS: 65
