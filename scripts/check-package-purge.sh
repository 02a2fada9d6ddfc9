#!/usr/bin/env bash
# check-package-purge.sh DEB_DIR: installs the built packages, makes the
# machine-wide registry and a scheduled run's logs as root would, then checks
# that remove keeps them and purge removes them. Needs root; changes the
# machine's packages, so it runs only on a machine without Tarn's packages
# or data (CI's package step).
set -euo pipefail
out=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "check-package-purge: skipped, needs root" >&2
    exit 0
fi
if dpkg-query -W tarn-cli >/dev/null 2>&1 || [ -e /var/lib/tarn ] || [ -e /var/log/tarn ] ||
    [ -e /etc/tarn ]; then
    echo "check-package-purge: skipped, this machine has Tarn's packages or data" >&2
    exit 0
fi
dpkg -i "$out"/tarn-cli_*_*.deb "$out"/tarn_*_*.deb >/dev/null
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\PurgeCheck]\r\n"v"="1"\r\n' |
    env -u TARN_REGISTRY_DIR /usr/bin/tarn-cli registry import -
echo '{"event":"start"}' >/var/log/tarn/purge-check.log
echo '{"event":"start"}' >/var/log/tarn/purge-check.log.1
mkdir -p /etc/tarn/defines
echo 'token=secret' >/etc/tarn/defines/purge-check
made=(/var/lib/tarn/machine.db /var/log/tarn/purge-check.log /var/log/tarn/purge-check.log.1
    /etc/tarn/defines/purge-check)

dpkg -P tarn >/dev/null
dpkg -r tarn-cli >/dev/null
for file in "${made[@]}"; do
    [ -e "$file" ] || { echo "remove deleted $file" >&2; exit 1; }
done
dpkg -P tarn-cli >/dev/null
left=$(find /var/lib/tarn /var/log/tarn /etc/tarn 2>/dev/null || true)
if [ -n "$left" ]; then
    echo "purge left: $left" >&2
    exit 1
fi
echo "check-package-purge: purge removed the registry and the logs"
