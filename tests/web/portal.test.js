// The transparency portal's site where a citizen meets it: the generated files opened in a real
// browser (Debian's chromium, headless, offline), checked by axe-core against WCAG 2.1 A and AA, and
// the month page's filter tried. Usage: node portal.test.js SITE_FOLDER
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');

const site = path.resolve(process.argv[2] || '');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`Sem site em ${site}: gere-o com vediv-cli portal --destino PASTA.`);
  process.exit(2);
}
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const falhas = [];
const falhar = (texto) => { falhas.push(texto); console.error(`FALHA: ${texto}`); };

async function abrir(browser, arquivo) {
  const page = await browser.newPage();
  page.on('request', (req) => {
    if (!req.url().startsWith('file:')) falhar(`${arquivo} pede algo de fora do site: ${req.url()}`);
  });
  page.on('pageerror', (erro) => falhar(`${arquivo}: erro de script: ${erro.message}`));
  await page.goto(pathToFileURL(path.join(site, arquivo)).href, { waitUntil: 'load' });
  return page;
}

async function acessibilidade(page, arquivo) {
  await page.addScriptTag({ content: axeSource });
  const resultado = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }));
  for (const v of resultado.violations)
    falhar(`${arquivo}: ${v.id} (${v.impact}): ${v.help} — ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')}`);
  console.log(`${arquivo}: ${resultado.passes.length} regras atendidas, ${resultado.violations.length} violações`);
}

const visiveis = (page) => page.$$eval('tr[data-fonte]', (linhas) => linhas.filter((tr) => !tr.hidden && tr.offsetParent !== null).length);

(async () => {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'vediv-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${perfil}`],
  });
  try {
    const indice = await abrir(browser, 'index.html');
    await acessibilidade(indice, 'index.html');
    // The month with most rows among the index's links.
    const meses = await indice.$$eval('table.anos a[href$=".html"]', (as) => as.map((a) => a.getAttribute('href')));
    if (meses.length === 0) falhar('index.html não tem links para os meses');
    let melhor = null;
    let maisLinhas = -1;
    for (const m of meses) {
      const linhas = (fs.readFileSync(path.join(site, m), 'utf8').match(/<tr data-fonte/g) || []).length;
      if (linhas > maisLinhas) { melhor = m; maisLinhas = linhas; }
    }
    const mes = await abrir(browser, melhor);
    await acessibilidade(mes, melhor);

    const total = await visiveis(mes);
    if (total !== maisLinhas) falhar(`${melhor}: ${total} linhas visíveis antes do filtro, esperadas ${maisLinhas}`);
    if (await mes.$eval('#filtro', (f) => f.hidden)) falhar(`${melhor}: o script não mostrou o filtro`);
    const fontes = await mes.$$eval('#filtro-fonte option', (os) => os.map((o) => o.value).filter((v) => v));
    const fonte = fontes[fontes.length - 1];
    await mes.select('#filtro-fonte', fonte);
    const daFonte = await mes.$$eval('tr[data-fonte]', (linhas, f) => linhas.filter((tr) => tr.dataset.fonte === f).length, fonte);
    const filtradas = await visiveis(mes);
    if (!(filtradas === daFonte && filtradas < total))
      falhar(`${melhor}: com a fonte ${fonte}, ${filtradas} linhas visíveis; esperadas ${daFonte} de ${total}`);
    const status = await mes.$eval('#filtro-status', (s) => s.textContent);
    if (status !== `Mostrando ${daFonte} de ${total} pagamentos.`) falhar(`${melhor}: situação do filtro "${status}"`);
    await mes.type('#filtro-busca', 'nenhum credor tem este nome');
    if ((await visiveis(mes)) !== 0) falhar(`${melhor}: a busca sem resultado ainda mostra linhas`);
    await mes.click('button[type="reset"]');
    await mes.waitForFunction((n) => document.querySelectorAll('tr[data-fonte]:not([hidden])').length === n, { timeout: 10000 }, total);
    console.log(`${melhor}: filtro de ${total} para ${filtradas} linhas (fonte ${fonte}) e de volta`);
  } finally {
    await browser.close();
    fs.rmSync(perfil, { recursive: true, force: true });
  }
  if (falhas.length) {
    console.error(`${falhas.length} falha(s).`);
    process.exit(1);
  }
  console.log('Site acessível e filtro funcionando.');
})().catch((erro) => { console.error(erro); process.exit(1); });
