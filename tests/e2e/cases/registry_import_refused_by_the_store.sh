# Good input that the store refuses (a registry file marked read-only, which
# holds even for root) changes nothing and ends with status 73, not 65.
export TARN_REGISTRY_DIR=$PWD/registry
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Before]\n' >before.reg
tarn-cli registry import before.reg
chmod a-w registry/machine.db
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\New]\n\n[HKEY_LOCAL_MACHINE\\Software\\New]\n' >new.reg
tarn-cli registry import new.reg
echo "import: $?"
tarn-cli registry export 'HKEY_CURRENT_USER\New'
# STDOUT: import: 73
# STDERR: tarn-cli: new.reg:5: Could not create the key HKEY_LOCAL_MACHINE\Software\New - Permission denied
# STDERR: tarn-cli: Could not open HKEY_CURRENT_USER\New - No such file or directory
# STATUS: 65
