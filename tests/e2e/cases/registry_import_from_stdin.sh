# registry import - reads the .reg text from standard input.
export TARN_REGISTRY_DIR=$PWD/registry
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarn]\r\n"Name"="from stdin"\r\n' |
    tarn-cli registry import -
tarn-cli registry export 'HKEY_CURRENT_USER\Software\Tarn' | tr -d '\r'
# STDOUT: Windows Registry Editor Version 5.00
# STDOUT:
# STDOUT: [HKEY_CURRENT_USER\Software\Tarn]
# STDOUT: "Name"="from stdin"
# STDOUT:
