# registry export only reads: where a store's side files are missing (a
# store copied without them, or one of an older Tarn) it makes none, and it
# leaves the store as it was, for a key and for every root.
export TARN_REGISTRY_DIR=$PWD/registry
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tarn]\n"Name"="user"\n\n[HKEY_LOCAL_MACHINE\\Software\\Tarn]\n"Name"="machine"\n' >seed.reg
tarn-cli registry import seed.reg
rm registry/*-wal registry/*-shm registry/*-lock
# Every file of the store with its size and the time its content changed.
listing() { find registry -printf '%p %s %T@\n' | sort; }
before=$(listing)
tarn-cli registry export 'HKEY_CURRENT_USER\Software\Tarn'
tarn-cli registry export | grep -c '"Name"'
[ "$(listing)" = "$before" ] || printf 'the store changed:\n%s\n' "$(listing)"
# STDOUT: Windows Registry Editor Version 5.00
# STDOUT:
# STDOUT: [HKEY_CURRENT_USER\Software\Tarn]
# STDOUT: "Name"="user"
# STDOUT:
# STDOUT: 2
