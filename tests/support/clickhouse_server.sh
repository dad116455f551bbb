#!/bin/sh
# A ClickHouse server of our own, for the collector's tests and ./x crowd: its folder, its
# config and a free port on 127.0.0.1, no TCP port, no service of the machine's touched.
#   clickhouse_server.sh start DIR   starts it; DIR/url holds its HTTP address once it answers
#   clickhouse_server.sh stop DIR    stops it and removes DIR
# A server that cannot start says why in one line (and its error log), exit status 1.
set -u
command=${1:-}
dir=${2:-}
[ -n "$dir" ] || { echo "usage: clickhouse_server.sh start|stop DIR" >&2; exit 2; }
server=${CLICKHOUSE_SERVER:-/usr/sbin/clickhouse-server}

case "$command" in
  start)
    if [ ! -x "$server" ]; then
      echo "clickhouse-server is missing ($server): install Debian's clickhouse-server (./x does as root)" >&2
      exit 1
    fi
    rm -rf "$dir" && mkdir -p "$dir/log" || exit 1
    dir=$(cd "$dir" && pwd)
    cat > "$dir/users.xml" <<USERS
<?xml version="1.0"?>
<yandex>
  <profiles><default></default></profiles>
  <users><default><password></password><networks><ip>127.0.0.1</ip></networks>
    <profile>default</profile><quota>default</quota></default></users>
  <quotas><default></default></quotas>
</yandex>
USERS
    for try in 1 2 3 4 5 6 7 8; do
      # A port the kernel would hand out, rarely taken: 20000-59999, checked free first.
      port=$(( 20000 + ($(od -An -N2 -tu2 /dev/urandom) % 40000) ))
      if command -v ss >/dev/null && ss -ltn "sport = :$port" | grep -q LISTEN; then continue; fi
      cat > "$dir/config.xml" <<CONFIG
<?xml version="1.0"?>
<yandex>
  <logger><level>warning</level><log>$dir/log/server.log</log><errorlog>$dir/log/err.log</errorlog></logger>
  <http_port>$port</http_port>
  <listen_host>127.0.0.1</listen_host>
  <path>$dir/data/</path>
  <tmp_path>$dir/tmp/</tmp_path>
  <user_files_path>$dir/user_files/</user_files_path>
  <format_schema_path>$dir/format_schemas/</format_schema_path>
  <mark_cache_size>67108864</mark_cache_size>
  <users_config>$dir/users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
</yandex>
CONFIG
      # Its own session and no open descriptor of ours: whoever started us (CTest) is not kept
      # waiting for its output.
      setsid "$server" --config-file="$dir/config.xml" > "$dir/log/stdout.log" 2>&1 < /dev/null &
      echo $! > "$dir/pid"
      for wait in $(seq 300); do  # up to 30 s for a slow machine
        if curl -s -m 1 "http://127.0.0.1:$port/ping" 2>/dev/null | grep -q Ok; then
          echo "http://127.0.0.1:$port" > "$dir/url"
          echo "clickhouse-server $(cat "$dir/pid") answers on http://127.0.0.1:$port"
          exit 0
        fi
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        sleep 0.1
      done
      kill "$(cat "$dir/pid")" 2>/dev/null
      grep -q "Address already in use" "$dir/log/err.log" 2>/dev/null || break
    done
    echo "clickhouse-server did not start in $dir: $(tail -n 3 "$dir/log/err.log" 2>/dev/null | tr '\n' ' ')" >&2
    exit 1
    ;;
  stop)
    if [ -f "$dir/pid" ]; then
      pid=$(cat "$dir/pid")
      kill "$pid" 2>/dev/null
      for wait in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: clickhouse_server.sh start|stop DIR" >&2
    exit 2
    ;;
esac
