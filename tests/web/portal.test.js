// The transparency portal's site where a citizen meets it: the generated files opened in a real
// browser (Debian's chromium, headless, offline), checked by axe-core against WCAG 2.1 A and AA in
// both contrast modes, the high-contrast switch, text at 200 %, the month page's filter, every link
// of the site, and the open data read by a portal's reader (npm datapackage) with every value cast.
// Usage: node portal.test.js SITE_FOLDER
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');
const { Package } = require('datapackage');

const site = path.resolve(process.argv[2] || '');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`Sem site em ${site}: gere-o com vediv-cli portal --destino PASTA.`);
  process.exit(2);
}
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const falhas = [];
const falhar = (texto) => { falhas.push(texto); console.error(`FALHA: ${texto}`); };

async function abrir(browser, arquivo, opcoes = {}) {
  const page = await browser.newPage();
  if (opcoes.viewport) await page.setViewport(opcoes.viewport);
  if (opcoes.semScripts) await page.setJavaScriptEnabled(false);
  page.on('request', (req) => {
    if (!req.url().startsWith('file:')) falhar(`${arquivo} pede algo de fora do site: ${req.url()}`);
  });
  page.on('pageerror', (erro) => falhar(`${arquivo}: erro de script: ${erro.message}`));
  await page.goto(pathToFileURL(path.join(site, arquivo)).href, { waitUntil: 'load' });
  return page;
}

async function acessibilidade(page, arquivo) {
  if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ content: axeSource });
  const modo = (await altoContraste(page)) ? 'alto contraste' : 'cores padrão';
  const resultado = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
  }));
  for (const v of resultado.violations)
    falhar(`${arquivo} (${modo}): ${v.id} (${v.impact}): ${v.help} — ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join('; ')}`);
  console.log(`${arquivo} (${modo}): ${resultado.passes.length} regras atendidas, ${resultado.violations.length} violações`);
}

const altoContraste = (page) => page.evaluate(() => document.documentElement.classList.contains('alto-contraste'));
const fundo = (page) => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
const visiveis = (page) => page.$$eval('tr[data-fonte]', (linhas) => linhas.filter((tr) => !tr.hidden && tr.offsetParent !== null).length);

// The switch: a visible button that says whether it is on, worked here by the keyboard.
async function trocarContraste(page, arquivo, esperado) {
  const botao = await page.$('#contraste');
  if (!botao || !(await botao.isVisible())) { falhar(`${arquivo}: sem o botão de alto contraste visível`); return; }
  const antes = await fundo(page);
  const estava = await altoContraste(page);
  await page.focus('#contraste');
  await page.keyboard.press('Enter');
  await page.waitForFunction((e) => document.documentElement.classList.contains('alto-contraste') !== e, { timeout: 10000 }, estava);
  if ((await altoContraste(page)) !== esperado) falhar(`${arquivo}: o botão deixou o alto contraste ${esperado ? 'desligado' : 'ligado'}`);
  const pressionado = await page.$eval('#contraste', (b) => b.getAttribute('aria-pressed'));
  if (pressionado !== String(esperado)) falhar(`${arquivo}: aria-pressed="${pressionado}" depois da troca`);
  if ((await fundo(page)) === antes) falhar(`${arquivo}: a troca de contraste não mudou o fundo (${antes})`);
}

// Text at 200 %: nothing cut off and nothing out of the window. Only the tables' own boxes (.rolagem)
// may scroll sideways; the skip link waits off screen for the focus.
async function semCortes(page, arquivo, como) {
  const problemas = await page.evaluate(() => {
    const achados = [];
    const largura = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > largura + 1)
      achados.push(`a página rola para o lado (${document.documentElement.scrollWidth} > ${largura})`);
    const nome = (el) => el.tagName.toLowerCase() + (el.id ? `#${el.id}` : '') + (el.className && typeof el.className === 'string' ? `.${el.className.split(' ').join('.')}` : '');
    for (const el of document.body.querySelectorAll('*')) {
      if (el.closest('.rolagem') || el.closest('.pular') || el.closest('[hidden]') || el.closest('svg')) continue;
      const estilo = getComputedStyle(el);
      if (estilo.display === 'none' || estilo.visibility === 'hidden') continue;
      const corta = (o) => o === 'hidden' || o === 'clip';
      if ((corta(estilo.overflowX) && el.scrollWidth > el.clientWidth + 1)
        || (corta(estilo.overflowY) && el.scrollHeight > el.clientHeight + 1))
        achados.push(`${nome(el)} corta o texto (${el.scrollWidth}×${el.scrollHeight} em ${el.clientWidth}×${el.clientHeight})`);
      const r = el.getBoundingClientRect();
      if (r.width > 0 && (r.right > largura + 1 || r.left < -1))
        achados.push(`${nome(el)} sai da janela (${Math.round(r.left)}–${Math.round(r.right)} de ${largura})`);
    }
    for (const caixa of document.querySelectorAll('.rolagem'))
      if (caixa.getBoundingClientRect().right > largura + 1) achados.push('uma tabela sai da janela em vez de rolar na sua caixa');
    return achados;
  });
  for (const p of problemas.slice(0, 5)) falhar(`${arquivo} (${como}): ${p}`);
  console.log(`${arquivo} (${como}): ${problemas.length} cortes`);
}

// Every page of the site, in its folder and below.
function paginas(pasta) {
  const todas = [];
  for (const e of fs.readdirSync(pasta, { withFileTypes: true })) {
    const p = path.join(pasta, e.name);
    if (e.isDirectory()) todas.push(...paginas(p));
    else if (e.name.endsWith('.html')) todas.push(p);
  }
  return todas;
}

function linksResolvem() {
  let links = 0;
  for (const pagina of paginas(site)) {
    const html = fs.readFileSync(pagina, 'utf8');
    for (const m of html.matchAll(/(?:href|src)="([^"]*)"/g)) {
      const alvo = m[1].replace(/&amp;/g, '&');
      const nome = path.relative(site, pagina);
      if (alvo.startsWith('#')) {
        if (!html.includes(`id="${alvo.slice(1)}"`)) falhar(`${nome}: âncora ${alvo} sem destino`);
        continue;
      }
      links += 1;
      if (/^[a-z]+:/i.test(alvo) || alvo.startsWith('/')) { falhar(`${nome}: link não relativo ${alvo}`); continue; }
      const arquivo = path.resolve(path.dirname(pagina), decodeURIComponent(alvo.split('#')[0]));
      if (!fs.existsSync(arquivo) || !fs.statSync(arquivo).isFile()) falhar(`${nome}: ${alvo} não existe`);
    }
  }
  console.log(`${links} links, todos para arquivos do site`);
  if (links < 100) falhar(`só ${links} links no site`);
}

// The package as a portal reads it: loaded, its one resource read with every value cast to the
// declared type, as many rows as the data has.
async function pacote(relativo, linhasEsperadas, primeiraColuna) {
  const arquivo = path.join(site, relativo);
  try {
    const pkg = await Package.load(arquivo);
    if (!pkg.valid) { falhar(`${relativo}: pacote inválido: ${pkg.errors.map((e) => e.message).join('; ')}`); return; }
    const recurso = pkg.resources[0];
    const linhas = await recurso.read({ cast: true });
    if (linhas.length !== linhasEsperadas) falhar(`${relativo}: ${linhas.length} linhas lidas, esperadas ${linhasEsperadas}`);
    if (recurso.headers[0] !== primeiraColuna) falhar(`${relativo}: primeira coluna "${recurso.headers[0]}", esperada "${primeiraColuna}"`);
    const tipos = recurso.schema.fields.map((f) => f.type);
    const datas = linhas.flatMap((l) => l.filter((v, i) => tipos[i] === 'date' && v !== null));
    if (linhas.length && !datas.every((d) => d instanceof Date)) falhar(`${relativo}: datas não lidas como datas`);
    console.log(`${relativo}: ${linhas.length} linhas lidas e convertidas (${recurso.descriptor.path})`);
  } catch (erro) {
    falhar(`${relativo}: ${erro.message}${erro.errors ? ' — ' + erro.errors.slice(0, 3).map((e) => e.message).join('; ') : ''}`);
  }
}

(async () => {
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'vediv-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${perfil}`],
  });
  try {
    const indice = await abrir(browser, 'index.html');
    if (await altoContraste(indice)) falhar('index.html: começa em alto contraste');
    await acessibilidade(indice, 'index.html');
    await trocarContraste(indice, 'index.html', true);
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
    // The choice is remembered on the next page.
    const mes = await abrir(browser, melhor);
    if (!(await altoContraste(mes))) falhar(`${melhor}: o alto contraste escolhido no índice não foi lembrado`);
    if ((await mes.$eval('#contraste', (b) => b.getAttribute('aria-pressed'))) !== 'true')
      falhar(`${melhor}: o botão não diz que o alto contraste está ligado`);
    await acessibilidade(mes, melhor);
    await trocarContraste(mes, melhor, false);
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

    // The accessibility page, reached from the symbol of the month page, in both modes.
    const destino = await mes.$eval('a.acessibilidade', (a) => a.getAttribute('href'));
    if (destino !== 'acessibilidade.html') falhar(`${melhor}: o símbolo de acessibilidade leva a ${destino}`);
    const pagAcess = await abrir(browser, 'acessibilidade.html');
    if (await altoContraste(pagAcess)) falhar('acessibilidade.html: o alto contraste desligado não foi lembrado');
    await acessibilidade(pagAcess, 'acessibilidade.html');
    await trocarContraste(pagAcess, 'acessibilidade.html', true);
    await acessibilidade(pagAcess, 'acessibilidade.html');
    await trocarContraste(pagAcess, 'acessibilidade.html', false);

    // Without scripts the page is whole: every row shown, no control that would not work.
    const semScripts = await abrir(browser, melhor, { semScripts: true });
    if ((await visiveis(semScripts)) !== maisLinhas) falhar(`${melhor} sem scripts: nem todas as linhas aparecem`);
    for (const seletor of ['#filtro', '#contraste'])
      if (await (await semScripts.$(seletor)).isVisible()) falhar(`${melhor} sem scripts: ${seletor} aparece sem funcionar`);

    // Text at 200 %: the browser's zoom (a 1280 px window at 200 % lays out in 640 CSS px) and the
    // text size alone at 200 %.
    for (const arquivo of ['index.html', melhor, 'acessibilidade.html']) {
      const ampliada = await abrir(browser, arquivo, { viewport: { width: 640, height: 400, deviceScaleFactor: 2 } });
      await semCortes(ampliada, arquivo, 'zoom de 200 %');
      await ampliada.close();
      const texto = await abrir(browser, arquivo, { viewport: { width: 1280, height: 800 } });
      await texto.evaluate(() => { document.documentElement.style.fontSize = '200%'; });
      const tamanho = await texto.evaluate(() => parseFloat(getComputedStyle(document.body).fontSize));
      if (tamanho < 32) falhar(`${arquivo}: o texto não cresceu (${tamanho}px)`);
      await semCortes(texto, arquivo, 'texto a 200 %');
      await texto.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(perfil, { recursive: true, force: true });
  }

  linksResolvem();

  // The open data as a portal loads it: a month's package and each year's.
  const anos = fs.readdirSync(site).filter((n) => /^\d{4}$/.test(n));
  if (anos.length === 0) falhar('nenhum arquivo do ano no site');
  let mesPacote = null;
  for (const ano of anos) {
    let linhasDoAno = 0;
    for (let m = 1; m <= 12; m += 1) {
      const pasta = `${ano}-${String(m).padStart(2, '0')}`;
      const json = path.join(site, pasta, `ordem-cronologica-${pasta}.json`);
      if (!fs.existsSync(json)) continue;
      const linhas = JSON.parse(fs.readFileSync(json, 'utf8')).length;
      linhasDoAno += linhas;
      if (!mesPacote || linhas > mesPacote.linhas) mesPacote = { pasta, linhas };
    }
    await pacote(path.join(ano, 'datapackage.json'), linhasDoAno, 'ano');
  }
  if (mesPacote) await pacote(path.join(mesPacote.pasta, 'datapackage.json'), mesPacote.linhas, 'entidade');

  if (falhas.length) {
    console.error(`${falhas.length} falha(s).`);
    process.exit(1);
  }
  console.log('Site acessível, contraste e texto ampliado sem perdas, filtro funcionando, links e dados abertos lidos.');
})().catch((erro) => { console.error(erro); process.exit(1); });
