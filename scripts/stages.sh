# Sourced by scripts/test.sh: runs stages one after another, each to its end whatever the others
# did, then prints every stage's result and time. A stage is one line:
#     stage NAME COMMAND [ARGUMENT...]
# and stages_summary, last, fails the run when any stage failed. Each stage's output is kept in
# build-stages/NAME.log, and the end of a failed stage's output is printed again before the
# summary, so that a record holding only the end of the run still says why it failed.

stage_log_dir=$PWD/build-stages
stage_names=()
stage_results=()
stage_seconds=()

stage() {
    local name=$1
    shift
    printf '\n==== %s: %s\n' "$name" "$*"
    local started=$SECONDS status=0 log=$stage_log_dir/$name.log
    mkdir -p "$stage_log_dir"
    # A subshell with its own errexit, so that the first failing command ends this stage only. Its
    # output goes to the log, and is followed from there rather than through a pipe: a server a
    # test left behind could hold a pipe open and stall the run.
    set +e
    # The log exists before tail opens it: the stage's shell may not have created it yet.
    : >"$log"
    (
        set -euo pipefail
        "$@"
    ) >"$log" 2>&1 </dev/null &
    local pid=$!
    tail -n +1 -f --pid="$pid" "$log"
    wait "$pid"
    status=$?
    set -e
    stage_names+=("$name")
    stage_seconds+=($((SECONDS - started)))
    if ((status == 0)); then
        stage_results+=(passed)
    else
        stage_results+=("FAILED (exit code $status)")
    fi
    printf '==== %s: %s\n' "$name" "${stage_results[-1]}"
}

stages_summary() {
    local failed=0 i
    for i in "${!stage_names[@]}"; do
        [[ "${stage_results[i]}" == passed ]] && continue
        printf '\n==== %s failed; the end of its output (all of it in %s):\n' \
            "${stage_names[i]}" "$stage_log_dir/${stage_names[i]}.log"
        tail -n 40 "$stage_log_dir/${stage_names[i]}.log"
    done
    printf '\n==== Summary\n'
    for i in "${!stage_names[@]}"; do
        printf '%-24s %6d s  %s\n' "${stage_names[i]}" "${stage_seconds[i]}" "${stage_results[i]}"
        [[ "${stage_results[i]}" == passed ]] || failed=$((failed + 1))
    done
    # The closing line in the form every CI reads: "stages: N passed, N failed".
    echo "stages: $((${#stage_names[@]} - failed)) passed, $failed failed"
    ((failed == 0))
}
