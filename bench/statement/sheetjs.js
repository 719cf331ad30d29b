// Times SheetJS on statement files, for comparison with statement-bench:
// XLSX.read plus sheet_to_json on every sheet, median of in-process runs.
// Run: npm install xlsx@0.18.5 in a scratch directory, then
//   NODE_PATH=<that directory>/node_modules node bench/statement/sheetjs.js RUNS FILE...
// (a measuring tool only: the program does not use node).
const XLSX = require('xlsx');
const fs = require('fs');

const runs = parseInt(process.argv[2], 10);
if (!(runs > 0) || process.argv.length < 4) {
  console.error('usage: node sheetjs.js RUNS FILE...');
  process.exit(2);
}
for (const file of process.argv.slice(3)) {
  const data = fs.readFileSync(file);
  const times = [];
  let rows = 0;
  for (let i = 0; i < runs; ++i) {
    const t0 = process.hrtime.bigint();
    const wb = XLSX.read(data, { type: 'buffer' });
    rows = 0;
    for (const name of wb.SheetNames) rows += XLSX.utils.sheet_to_json(wb.Sheets[name]).length;
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  times.sort((a, b) => a - b);
  const rss = process.memoryUsage().rss / 1048576;
  console.log(`${file}\t${rows} rows\tmedian ${times[times.length >> 1].toFixed(2)} ms` +
    `\tmin ${times[0].toFixed(2)} ms\trss ${rss.toFixed(0)} MB`);
}
