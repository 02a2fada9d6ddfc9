# A user's file copied over root's setuid program leaves root's file with
# the user's contents but without the setuid bit; root's own setuid program
# copied over an older copy of it stays setuid.
# NEEDS: root
printf '#!/bin/sh\nid\n' >users.sh
chown 65534:65534 users.sh
chmod 755 users.sh
printf 'old program\n' >program
chmod 4755 program
cp program newer-program
chmod 4755 newer-program
cp program older-copy
chmod 4755 older-copy
cat >script.json <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "File", "properties": {"Action": 0, "Source": "users.sh", "Dest": "program"}},
  {"level": 1, "type": "File", "properties": {"Action": 0, "Source": "newer-program", "Dest": "older-copy"}}
 ]}
JSON
tarn-cli run script.json
stat -c '%n %U:%G %a' program older-copy
cmp -s users.sh program && echo "program holds the user's contents"
# STDOUT: program root:root 755
# STDOUT: older-copy root:root 4755
# STDOUT: program holds the user's contents
