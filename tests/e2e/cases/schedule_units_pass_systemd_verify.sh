# The units for a script in a folder with blanks, quotes, '%', '$' and '\'
# pass systemd's own check, and list shows the script's path unchanged.
# The -D value goes to a define file beside the units, not into them.
export TARN_SYSTEMD_DIR=$PWD/units XDG_STATE_HOME=$PWD/state
unset TARN_REGISTRY_DIR
folder='my $dir 100% "q" it'"'"'s \ back'
mkdir "$folder"
cp "$EXAMPLES/hello.trn" "$folder/night job.trn"
tarn-cli schedule add "$folder/night job.trn" --on 'Mon *-*-* 02:00' --no-enable \
    -- -D 'host=web 01' >/dev/null 2>&1
echo "add $?"
systemd-analyze verify units/tarn-night_job.service units/tarn-night_job.timer && echo verified
sed "s|$PWD|PWD|g" units/tarn-night_job.service units/tarn-night_job.timer
tarn-cli schedule list | sed "s|$PWD|PWD|"
stat -c '%a %n' units/tarn-night_job.defines
cat units/tarn-night_job.defines
# STDOUT: add 0
# STDOUT: verified
# STDOUT: # Written by tarn-cli schedule; remove with: tarn-cli schedule remove night_job
# STDOUT: [Unit]
# STDOUT: Description=Tarn script night_job
# STDOUT:
# STDOUT: [Service]
# STDOUT: Type=oneshot
# STDOUT: WorkingDirectory=PWD/my $dir 100%% "q" it's \ back
# STDOUT: ExecStart="/{{...}}/tarn-cli" "run" "--on-question=fail" "--quiet" "--log" "PWD/state/tarn/night_job.log" "--define-file" "PWD/units/tarn-night_job.defines" "PWD/my $$dir 100%% \"q\" it's \\ back/night job.trn"
# STDOUT: SuccessExitStatus=3
# STDOUT: # Written by tarn-cli schedule; remove with: tarn-cli schedule remove night_job
# STDOUT: [Unit]
# STDOUT: Description=Schedule of Tarn script night_job
# STDOUT:
# STDOUT: [Timer]
# STDOUT: OnCalendar=Mon *-*-* 02:00
# STDOUT: Persistent=true
# STDOUT:
# STDOUT: [Install]
# STDOUT: WantedBy=timers.target
# STDOUT: NAME       CALENDAR         NEXT RUN {{...}} LAST RESULT  SCRIPT
# STDOUT: night_job  Mon *-*-* 02:00  Mon {{...}} 02:00:00 {{...}} never        PWD/my $dir 100% "q" it's \ back/night job.trn
# STDOUT: 600 units/tarn-night_job.defines
# STDOUT: host=web 01
