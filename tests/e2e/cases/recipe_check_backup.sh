# The recipe "check the backup" ends the run as failed (status 5, which
export TZ=UTC  # whole days, whatever the local clock shifts
# systemd and the Ansible role take as a failure) when the backup is
# missing or too old, and OK when it is fresh.
run() {
    tarn-cli run --on-question=fail --quiet --log run.log -D backup=backup.tar "$@" \
        "$EXAMPLES/check-backup.trn" 2>&1 | grep '^Error:'
    echo "status ${PIPESTATUS[0]}: $(tail -n 1 run.log | grep -o '"status_name":"[^"]*"')"
}
run
touch backup.tar
run
touch -d '3 days ago' backup.tar
run
run -D max_days=4
# STDOUT: Error: There is no backup backup.tar.
# STDOUT: status 5: "status_name":"failed"
# STDOUT: status 0: "status_name":"ok"
# STDOUT: Error: The backup backup.tar is 3 days old.
# STDOUT: status 5: "status_name":"failed"
# STDOUT: status 0: "status_name":"ok"
