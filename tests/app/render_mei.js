// Renders MEI files with Verovio and prints, per file, a JSON line with the count of rendered
// neume components (g.nc) over all pages and the toolkit's error and warning lines.
const path = require('path');
const fs = require('fs');
// usage: node render_mei.js FOLDER FILE.mei ... (FOLDER holds node_modules/verovio)
const verovio = require(path.join(process.argv[2], 'node_modules', 'verovio'));

verovio.module.onRuntimeInitialized = () => {
    const out = [];
    for (const file of process.argv.slice(3)) {
        const toolkit = new verovio.toolkit();
        const lines = [];
        const keep = (...args) => lines.push(args.join(' '));
        const saved = [console.log, console.error, console.warn];
        console.log = console.error = console.warn = keep;
        const loaded = toolkit.loadData(fs.readFileSync(file, 'utf8'));
        let svg = '';
        const pages = loaded ? toolkit.getPageCount() : 0;
        for (let p = 1; p <= pages; ++p)
            svg += toolkit.renderToSVG(p, {});
        [console.log, console.error, console.warn] = saved;
        const log = (toolkit.getLog() || '').split('\n').concat(lines).filter(l => l.trim());
        const nc = (svg.match(/<g\b[^>]*class="nc[" ]/g) || []).length;
        out.push(JSON.stringify({file, loaded, pages, nc, log}));
    }
    process.stdout.write(out.join('\n') + '\n');
};
