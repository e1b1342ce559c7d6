# Sourced by scripts/test.sh: runs stages one after another, each to its end whatever the others
# did, then prints every stage's result and time. A stage is one line:
#     stage NAME COMMAND [ARGUMENT...]
# and stages_summary, last, fails the run when any stage failed.

stage_names=()
stage_results=()
stage_seconds=()

stage() {
    local name=$1
    shift
    printf '\n==== %s: %s\n' "$name" "$*"
    local started=$SECONDS status=0
    # A subshell with its own errexit, so that the first failing command ends this stage only.
    set +e
    (
        set -euo pipefail
        "$@"
    )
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
    printf '\n==== Summary\n'
    for i in "${!stage_names[@]}"; do
        printf '%-24s %6d s  %s\n' "${stage_names[i]}" "${stage_seconds[i]}" "${stage_results[i]}"
        [[ "${stage_results[i]}" == passed ]] || failed=$((failed + 1))
    done
    # The closing line in the form every CI reads: "stages: N passed, N failed".
    echo "stages: $((${#stage_names[@]} - failed)) passed, $failed failed"
    ((failed == 0))
}
