#!/bin/sh
# Measures how many table cells come out right, against tables whose cells
# are known: writes Word documents and Calc sheets with generate.py, prints
# them to PDF with LibreOffice, converts the PDFs to XLSX with pagedump by
# both table methods and scores each with score.py.
#
#   bench/table_accuracy/run.sh PAGEDUMP SCRATCH [score.py options]
#
# PAGEDUMP is a built pagedump (a release build converts fastest), SCRATCH a
# folder outside the repository that receives the documents, PDFs and
# workbooks. Needs python3 with python-docx and openpyxl (PYTHON names
# another interpreter) and soffice.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 PAGEDUMP SCRATCH [--tables]" >&2
  exit 2
fi
pagedump=$(realpath "$1")
scratch=$2
shift 2
here=$(dirname "$(realpath "$0")")
python=${PYTHON:-python3}

mkdir -p "$scratch"
scratch=$(realpath "$scratch")
rm -rf "$scratch/src" "$scratch/truth" "$scratch/pdf" "$scratch/method1" "$scratch/method2"
"$python" "$here/generate.py" "$scratch"
# A profile of its own keeps LibreOffice off the user's and lets it run
# beside an open office.
soffice --headless "-env:UserInstallation=file://$scratch/office-profile" \
  --convert-to pdf --outdir "$scratch/pdf" "$scratch"/src/* > "$scratch/office.log" 2>&1
for method in 1 2; do
  mkdir -p "$scratch/method$method"
  for pdf in "$scratch"/pdf/*.pdf; do
    "$pagedump" convert "$pdf" "$scratch/method$method" --type xlsx --method "$method" \
      > /dev/null 2>> "$scratch/convert.log" || echo "method $method failed: $pdf" >&2
  done
  echo
  echo "=== method $method"
  "$python" "$here/score.py" "$scratch/truth" "$scratch/method$method" "$@"
done
