# The recipe "delete old logs" deletes the .log files of the folder that
export TZ=UTC  # whole days, whatever the local clock shifts
# were last modified 30 or more whole days ago, and nothing else.
mkdir -p logs/sub
for name in logs/old.log logs/old.txt logs/sub/old.log; do
    touch -d '40 days ago' "$name"
done
touch -d '30 days ago 1 minute ago' logs/month.log
touch -d '29 days ago 23 hours ago' logs/almost.log
touch -d '1 day ago' logs/new.log
touch -d '1 hour' logs/ahead.log
tarn-cli run --on-question=fail --quiet -D folder=logs "$EXAMPLES/delete-old-logs.trn"
echo "status $?"
find logs -type f | sort
tarn-cli run --on-question=fail --quiet -D folder=logs -D days=1 "$EXAMPLES/delete-old-logs.trn"
find logs -type f | sort
# STDOUT: status 0
# STDOUT: logs/ahead.log
# STDOUT: logs/almost.log
# STDOUT: logs/new.log
# STDOUT: logs/old.txt
# STDOUT: logs/sub/old.log
# STDOUT: logs/ahead.log
# STDOUT: logs/old.txt
# STDOUT: logs/sub/old.log
