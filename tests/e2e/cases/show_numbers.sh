# --numbers starts each line with the command's index, the root 0,
# right-aligned to the widest index; the rest of the line is what show
# prints without it.
tarn-cli show --numbers "$EXAMPLES/system-report.trn"
# STDOUT:  0 Script
# STDOUT:  1   System report: facts about this machine in system-report.txt in the temporary folder.
# STDOUT:  2   report = [:tempfolder]system-report.txt
# STDOUT:  3   System Information reads one fact into a variable.
# STDOUT:  4   Get Computer Name information
# STDOUT:  5   Get User Name information
# STDOUT:  6   Get OS Version information
# STDOUT:  7   Get No of Processors information
# STDOUT:  8   Get Memory information
# STDOUT:  9   Get Free Memory information
# STDOUT: 10   Write to file [report]
# STDOUT: 11   Write to file [report]
# STDOUT: 12   Write to file [report]
# STDOUT: 13   Write to file [report]
# STDOUT: 14   Execute runs a shell script; its exit code lands in status.
# STDOUT: 15   Execute command script
# STDOUT: 16   If [status] (as Integer) Does Not Equal 0
# STDOUT: 17     Write to file [report]
# STDOUT: 18   Get Size information for [report]
# STDOUT: 19   File Action keeps a copy next to the report.
# STDOUT: 20   Copy [report] to [report].bak
# STDOUT: 21   Information: The report ([size] bytes) is in [report], with a copy in [report].bak.
