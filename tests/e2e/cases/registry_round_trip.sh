# A .reg file imported and exported again gives the same text.
export TARN_REGISTRY_DIR=$PWD/registry
cat >seed.reg <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Tarn]
@="default"
"Path"="C:\\tarn \"quoted\""
"Count"=dword:0000002a
"Bytes"=hex:01,02,03
"Expand"=hex(2):25,00

[HKEY_CURRENT_USER\Software\Tarn\Sub]

REG
tarn-cli registry import seed.reg
tarn-cli registry export 'hkey_current_user\software\tarn' >out.reg
diff <(tail -n +1 seed.reg) out.reg && echo same
# STDOUT: same
