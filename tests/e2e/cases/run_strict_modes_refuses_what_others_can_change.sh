# NEEDS: root
# run --strict-modes (what system units run) runs a script only when no
# one but root can change it, the tarn-cli that runs it or the registry
# folder. A script in a sticky folder such as /tmp passes while it is
# root's; once it is gone, anyone may make a file of that name, and that
# file is refused when the run comes.
. "$HELPERS"
root_owned_cli
mkdir -m 755 theirs registry
mkdir -m 1777 sticky
mkdir -m 777 open
chown 65534 theirs
cp bin/tarn-cli theirs/tarn-cli
export TARN_REGISTRY_DIR=$PWD/registry
cp "$EXAMPLES/hello.trn" sticky/job.trn
strict() {
    local label=$1 cli=$2
    shift 2
    "$cli" run --strict-modes --quiet --non-interactive "$@"
    echo "$label $?"
}
strict roots_script bin/tarn-cli sticky/job.trn
rm sticky/job.trn
setpriv --reuid=65534 --regid=65534 --clear-groups cp "$EXAMPLES/hello.trn" sticky/job.trn
strict made_again_by_another_user bin/tarn-cli sticky/job.trn
bin/tarn-cli run --quiet --non-interactive sticky/job.trn
echo "without --strict-modes $?"
cp "$EXAMPLES/hello.trn" job.trn
strict their_copy_of_tarn_cli theirs/tarn-cli job.trn
TARN_REGISTRY_DIR=$PWD/open strict open_registry_folder bin/tarn-cli job.trn
strict missing_script bin/tarn-cli gone.trn
strict standard_input bin/tarn-cli - <job.trn
# STDOUT: roots_script 0
# STDOUT: made_again_by_another_user 77
# STDOUT: without --strict-modes 0
# STDOUT: their_copy_of_tarn_cli 77
# STDOUT: open_registry_folder 77
# STDOUT: missing_script 65
# STDOUT: standard_input 64
# STDERR: tarn-cli: the script {{...}}/work/sticky/job.trn is owned by another user than root; --strict-modes runs only what no one but root can change
# STDERR: tarn-cli: the folder {{...}}/work/theirs is owned by another user than root; --strict-modes runs only what no one but root can change
# STDERR: tarn-cli: the registry folder {{...}}/work/open is writable by others; --strict-modes runs only what no one but root can change
# STDERR: tarn-cli: cannot open gone.trn: No such file or directory
# STDERR: tarn-cli: --strict-modes checks who can change the script's file: it cannot come from standard input
