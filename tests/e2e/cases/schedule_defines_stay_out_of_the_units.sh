# NEEDS: root
# -D values may be secrets, and systemd shows a unit's text to every user:
# schedule add keeps them out of the units, in a define file of mode 0600.
# A system unit has systemd hand its run a copy as a credential, a user
# unit names the file; a --strict-modes run takes root's file and refuses
# one that others can change. remove takes the file away, and so does
# --force without -D.
unset TARN_REGISTRY_DIR TARN_SYSTEMD_DIR
export XDG_CONFIG_HOME=$PWD/config XDG_STATE_HOME=$PWD/state
. "$HELPERS"
root_owned_cli
cli=$PWD/bin/tarn-cli
mkdir -m 755 scripts
write_script scripts/job.trn '[out]' '[password]'
"$cli" schedule add scripts/job.trn --on daily --no-enable -- -D 'password=s3cr et' \
    --define="out=$PWD/out.txt" 2>/dev/null | sed "s|$PWD|PWD|"
TARN_SYSTEMD_DIR=$PWD/units "$cli" schedule add scripts/job.trn --on daily --no-enable \
    --system -- -D 'password=s3cr et' --define="out=$PWD/out.txt" | sed "s|$PWD|PWD|"
stat -c '%a %n' config/tarn/defines config/tarn/defines/job units/tarn-job.defines
grep -l s3cr -r config units | sort
grep -h -e ExecStart -e LoadCredential config/systemd/user/tarn-job.service \
    units/tarn-job.service | sed "s|$PWD|PWD|g"
systemd-analyze verify units/tarn-job.service units/tarn-job.timer && echo verified
mkdir -m 700 credentials
cp units/tarn-job.defines credentials/defines
"$cli" run --strict-modes --quiet --define-file credentials/defines scripts/job.trn
echo "strict $?"
cat out.txt; echo
chmod 660 credentials/defines
"$cli" run --strict-modes --quiet --define-file credentials/defines scripts/job.trn
echo "group writable $?"
"$cli" schedule add scripts/job.trn --on daily --no-enable --force 2>/dev/null |
    sed "s|$PWD|PWD|"
grep -c define-file config/systemd/user/tarn-job.service
TARN_SYSTEMD_DIR=$PWD/units "$cli" schedule remove job --system 2>/dev/null | sed "s|$PWD|PWD|"
"$cli" schedule add scripts/job.trn --on daily --no-enable --force -- -D $'a=line\nbreak'
echo "line break $?"
# STDOUT: Wrote PWD/config/tarn/defines/job
# STDOUT: Wrote PWD/config/systemd/user/tarn-job.service
# STDOUT: Wrote PWD/config/systemd/user/tarn-job.timer
# STDOUT: To start the timer, run:
# STDOUT:   systemctl --user daemon-reload
# STDOUT:   systemctl --user enable --now tarn-job.timer
# STDOUT: Wrote PWD/units/tarn-job.defines
# STDOUT: Wrote PWD/units/tarn-job.service
# STDOUT: Wrote PWD/units/tarn-job.timer
# STDOUT: To start the timer, run:
# STDOUT:   systemctl daemon-reload
# STDOUT:   systemctl enable --now tarn-job.timer
# STDOUT: 700 config/tarn/defines
# STDOUT: 600 config/tarn/defines/job
# STDOUT: 600 units/tarn-job.defines
# STDOUT: config/tarn/defines/job
# STDOUT: units/tarn-job.defines
# STDOUT: ExecStart="PWD/bin/tarn-cli" "run" "--on-question=fail" "--quiet" "--log" "PWD/state/tarn/job.log" "--define-file" "PWD/config/tarn/defines/job" "PWD/scripts/job.trn"
# STDOUT: LoadCredential=defines:PWD/units/tarn-job.defines
# STDOUT: ExecStart="PWD/bin/tarn-cli" "run" "--on-question=fail" "--quiet" "--log" "/var/log/tarn/job.log" "--strict-modes" "--define-file" ${CREDENTIALS_DIRECTORY}/defines "PWD/scripts/job.trn"
# STDOUT: verified
# STDOUT: strict 0
# STDOUT: s3cr et
# STDOUT: group writable 77
# STDOUT: Wrote PWD/config/systemd/user/tarn-job.service
# STDOUT: Wrote PWD/config/systemd/user/tarn-job.timer
# STDOUT: Removed PWD/config/tarn/defines/job
# STDOUT: To start the timer, run:
# STDOUT:   systemctl --user daemon-reload
# STDOUT:   systemctl --user enable --now tarn-job.timer
# STDOUT: 0
# STDOUT: Removed PWD/units/tarn-job.timer
# STDOUT: Removed PWD/units/tarn-job.service
# STDOUT: Removed PWD/units/tarn-job.defines
# STDOUT: line break 64
# STDERR: tarn-cli: the define file {{...}}/work/credentials/defines is writable by its group; --strict-modes runs only what no one but root can change
# STDERR: tarn-cli: the value of -D a holds a line break, which a define file cannot hold
