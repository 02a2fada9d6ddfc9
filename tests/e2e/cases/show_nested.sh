# Containers show their children one level deeper.
tarn-cli show "$EXAMPLES/guest-list.trn"
# STDOUT: Script
# STDOUT:   Guest list: a List Loop runs the commands inside it once per line of its list.
# STDOUT:   file = [:tempfolder]guests.txt
# STDOUT:   Write to file [file]
# STDOUT:   For all items in list
# STDOUT:     In each round the variable guest holds one line of the list.
# STDOUT:     Write to file [file]
# STDOUT:     If [guest] (as String) Equals Bob
# STDOUT:       Write to file [file]
# STDOUT:   Information: The guest list is in [file].
