/*
 * Fills a yearly database with the year of an invented municipality: the entity and its settings,
 * resource codes and budget lines, suppliers, commitments with their liquidations, installments,
 * invoices, payments, advances and justifications, and SIOPS contacts. run() does every insert in
 * one transaction, in a fixed order, because commitments() picks from the budget lines and
 * suppliers that the earlier steps collect in m_lines and m_suppliers. All random values come from
 * m_random, seeded from the options. The commitment loop runs until the summary's payment count
 * reaches Options::payments, and it can steer the kinds it draws toward a share of installment
 * payments. Each Statement is prepared once and then rebound for every row.
 */
#include "DemoDataBuilder.h"

#include "core/Money.h"
#include "db/firebird/Database.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"

#include <QByteArrayView>
#include <QDateTime>

#include <array>

namespace vediv::demo {

namespace {

using firebird::Database;
using firebird::Statement;
using firebird::Transaction;

// Decodes a UTF-8 literal, so the accented names and words in this file keep letters such as Ç and
// Ã when they are bound as text.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Tax numbers with valid check digits, written as people type them. A CPF check digit weighs the
// digits before it from firstWeight down to 2.
QString checkDigits(const QString &digits, int firstWeight)
{
    // Takes the weighted sum mod 11: a remainder below 2 gives 0, otherwise the digit is 11 minus
    // the remainder. Example "111444777" with firstWeight 10: 10+9+8+28+24+20+28+21+14 = 162, and
    // 162 % 11 = 8, so the digit is 3; the second call then weighs all ten digits from 11 down.
    int sum = 0;
    int weight = firstWeight;
    for (QChar c : digits)
        sum += c.digitValue() * weight--;
    const int rest = sum % 11;
    return QString::number(rest < 2 ? 0 : 11 - rest);
}

QString cnpj(DemoRandom &random)
{
    // Eight random digits and the branch "0001" make twelve digits. Each lambda call appends one
    // check digit, and the second call weighs the first. The result is split 2.3.3/4-2, as in
    // XX.XXX.XXX/XXXX-XX.
    QString base = QStringLiteral("%1").arg(random.between(10000000, 99999999)) + QStringLiteral("0001");
    // CNPJ weights run 5..2 then 9..2 (first digit) and 6..2 then 9..2 (second).
    auto digit = [](const QString &d, const std::vector<int> &weights) {
        int sum = 0;
        // The weights must cover every character of d: twelve weights for the base, then thirteen
        // once the first check digit has been appended.
        for (qsizetype i = 0; i < d.size(); ++i)
            sum += d.at(i).digitValue() * weights[size_t(i)];
        const int rest = sum % 11;
        return QString::number(rest < 2 ? 0 : 11 - rest);
    };
    base += digit(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    base += digit(base, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return base.mid(0, 2) + QLatin1Char('.') + base.mid(2, 3) + QLatin1Char('.') + base.mid(5, 3) + QLatin1Char('/')
           + base.mid(8, 4) + QLatin1Char('-') + base.mid(12, 2);
}

QString cpf(DemoRandom &random)
{
    // Nine random digits with a non-zero first digit, then the two CPF check digits, formatted
    // 3.3.3-2.
    QString base = QStringLiteral("%1").arg(random.between(100000000, 999999999));
    base += checkDigits(base, 10);
    base += checkDigits(base, 11);
    return base.mid(0, 3) + QLatin1Char('.') + base.mid(3, 3) + QLatin1Char('.') + base.mid(6, 3) + QLatin1Char('-')
           + base.mid(9, 2);
}

// An amount in cents from one of three tiers: small purchases, mid-size contracts, large works.
Money amount(DemoRandom &random)
{
    // Rolls 1..100: 1–60 (60 %) gives a small purchase, 61–90 (30 %) a mid-size contract, 91–100
    // (10 %) a large work. The bounds are in cents, so the small tier runs from 50.00 to 8 000.00
    // and the large one up to 2 000 000.00.
    const int tier = int(random.between(1, 100));
    qint64 cents = 0;
    if (tier <= 60)
        cents = random.between(5000, 800000);
    else if (tier <= 90)
        cents = random.between(800000, 8000000);
    else
        cents = random.between(8000000, 200000000);
    return Money::fromScaled(cents, -2);
}

// Payment and accountability dates are stored as timestamps; this gives the date at 00:00, the
// form most payments take (see paidAt in commitments).
QDateTime atMidnight(Date date)
{
    return QDateTime(date.toQDate(), QTime(0, 0));
}

using ResourceCode = DemoDataBuilder::ResourceCode;

// Up to this many payments a year, 1.8 % of the installments (Options::outOfOrderPerMille) are paid
// out of their queue's order;
// a larger year keeps the count of such payments that this size gives.
constexpr int IrregularShareUpTo = 20000;

// Each row holds group, code, type and description. Type "R" marks the codes that resources()
// files as free (source group "1", STN source "1500"); the "V" codes go under group "2". The array
// is constexpr at namespace scope, so BudgetLine can keep a pointer into it.
constexpr std::array<ResourceCode, 8> ResourceCodes = {{
    {"01", "110", "R", "GERAL"},
    {"01", "120", "R", "TAXAS - EXERCICIO DO PODER DE POLICIA"},
    {"01", "130", "R", "CONTRIBUICAO DE MELHORIA"},
    {"02", "100", "V", "EDUCACAO - ENSINO FUNDAMENTAL"},
    {"02", "610", "V", "FUNDEB - PROFISSIONAIS DO MAGISTERIO"},
    {"03", "100", "V", "SAUDE - RECURSOS PROPRIOS"},
    {"05", "300", "V", "CONVENIO ESTADUAL - SAUDE"},
    {"07", "500", "V", "ASSISTENCIA SOCIAL - FNAS"},
}};

// One economic category with its draw weight for weighted().
struct Category
{
    const char *code;
    int weight;
};

// Economic categories; payroll (3.1), debt (3.2, 4.6) and judicial payments are outside the
// chronological order and appear so that the export has something to leave out.
constexpr std::array<Category, 10> Categories = {{
    {"3.3.90.39", 28},
    {"3.3.90.30", 24},
    {"3.3.90.36", 8},
    {"3.3.90.40", 6},
    {"3.3.50.43", 5},
    {"4.4.90.51", 8},
    {"4.4.90.52", 8},
    {"3.1.90.11", 5},
    {"4.6.90.71", 4},
    {"4.4.90.91", 4},
}};

// A bidding modality with its draw weight. The ten category weights and the seven modality weights
// each add up to 100, so a weight reads as a percent.
struct Modality
{
    const char *name;
    int weight;
};

constexpr std::array<Modality, 7> Modalities = {{
    {"DISPENSA DE LICITACAO", 34},
    {"PREGAO ELETRONICO", 25},
    {"TOMADA DE PRECOS", 10},
    {"CONCORRENCIA", 8},
    {"CONVITE", 9},
    {"INEXIGIBILIDADE", 8},
    {"OBRA CONVITE", 6},
}};

template <typename List>
const auto &weighted(DemoRandom &random, const List &list)
{
    int total = 0;
    for (const auto &item : list)
        total += item.weight;
    int roll = int(random.between(1, total));
    for (const auto &item : list) {
        roll -= item.weight;
        if (roll <= 0)
            return item;
    }
    return list[0];
}

} // namespace

// The random generator is seeded from options.seed; the counts of generated rows build up through
// m_summary for the caller.
DemoDataBuilder::DemoDataBuilder(Database &database, const DemoGenerator::Options &options,
                                 DemoGenerator::Summary &summary)
    : m_db(database), m_options(options), m_summary(summary), m_random(options.seed)
{
}

// All five steps share one transaction, committed at the end. The order matters: resources() fills
// m_lines and suppliers() fills m_suppliers, and commitments() picks from both, so it must run
// after them.
void DemoDataBuilder::run()
{
    Transaction transaction(m_db);
    entity(transaction);
    resources(transaction);
    suppliers(transaction);
    commitments(transaction);
    siops(transaction);
    transaction.commit();
}

// Day 0 is 1 January of the options' year. Commitments draw days 0..330, so the latest is 27
// November in a 365-day year.
Date DemoDataBuilder::day(int dayOfYear) const
{
    return Date::fromSerial(Date::fromYmd(m_options.year, 1, 1).serial() + dayOfYear);
}

// The payment cut-off: an installment or commitment whose payment date falls after it stays
// unpaid.
Date DemoDataBuilder::lastDay() const
{
    return Date::fromYmd(m_options.year, 12, 31);
}

// Writes one municipality row in CADCLI, plus its company, a script number, configuration
// parameters, budget laws and the source groups for chronological order.
void DemoDataBuilder::entity(Transaction &t)
{
    Statement cadcli(
        m_db,
        QStringLiteral(
            "INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CGC, CLNT1, CONTROLE_RESERVA, CID, SEMXML, CICLO_PPA, PCASP,"
            " CIDADE_IBGE, CARREGA_XML, ENDERE, ORDCRE, ORCAMENTO, CRONO_ORDEM, LIMITE_CRONO, PREN, PRE, CONN, CON,"
            " TESN, TES) VALUES (:DB, :EMPRESA, 'SP', :MEXER, :CGC, :CLNT1, 'N', :CID, 'N', :CICLO, 'S', '3599901', 'N',"
            " :ENDERE, 'N', 'IMPLANTADO', 'V', '80000', :PREN, :PRE, :CONN, :CON, :TESN, :TES)"));
    cadcli.setInt(u"DB", 1);
    cadcli.setInt(u"EMPRESA", 1);
    cadcli.setText(u"MEXER", QString::number(m_options.year));
    cadcli.setText(u"CGC", cnpj(m_random));
    cadcli.setText(u"CLNT1", u8("PREFEITURA MUNICIPAL DE SANTA AURORA DO OESTE"));
    cadcli.setText(u"CID", u8("SANTA AURORA DO OESTE"));
    // Start of the four-year plan cycle, a year whose value minus 2 is a multiple of 4. For 2026,
    // (2026−2) % 4 = 0 gives 2026; for 2027, 2025 % 4 = 1 gives 2026 again.
    cadcli.setInt(u"CICLO", m_options.year - (m_options.year - 2) % 4);
    cadcli.setText(u"ENDERE", u8("PRAÇA DA MATRIZ, 100 - CENTRO"));
    cadcli.setText(u"PREN", u8("MARIA APARECIDA DOS SANTOS"));
    cadcli.setText(u"PRE", u8("Prefeita Municipal"));
    cadcli.setText(u"CONN", u8("JOSÉ CARLOS PEREIRA"));
    cadcli.setText(u"CON", u8("Contador CRC 1SP000000/O-0"));
    cadcli.setText(u"TESN", u8("ANA LÚCIA FERREIRA"));
    cadcli.setText(u"TES", u8("Tesoureira"));
    cadcli.execute(t);

    Statement(m_db, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, DB) VALUES (1, "
                                   "'PREFEITURA MUNICIPAL DE SANTA AURORA DO OESTE', 1, 1)"))
        .execute(t);
    Statement(m_db, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15210)")).execute(t);

    Statement config(m_db, QStringLiteral("INSERT INTO CONFIG_QALO (PK_CONFIG_QALO, MODULO, PARAMETRO, VALOR, "
                                          "PARAMETROPOR, DB) VALUES (:PK, :MODULO, :PARAMETRO, :VALOR, :POR, 1)"));
    // Each row is module, parameter, value and POR; keys run 1..4 from pk. Every value is stored
    // as text, and the limit is written with a decimal comma.
    const std::array<std::array<const char *, 4>, 4> parameters = {{
        {"CONTAS", "ORDEM_CRONOLOGICA", "S", "G"},
        {"CONTAS", "VALOR_LIMITE_CRONO", "80000,00", "G"},
        {"VEDIV", "ORGAO_SISADI", "SANTA AURORA DO OESTE", "E"},
        {"VEDIV", "EXPORTA_PLANILHA", "S", "G"},
    }};
    int pk = 0;
    for (const auto &row : parameters) {
        config.setInt64(u"PK", ++pk);
        config.setText(u"MODULO", u8(row[0]));
        config.setText(u"PARAMETRO", u8(row[1]));
        config.setText(u"VALOR", u8(row[2]));
        config.setText(u"POR", u8(row[3]));
        config.execute(t);
    }

    Statement law(m_db, QStringLiteral("INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG, DB) "
                                       "VALUES (:PK, :LEI, :TIPO, :DTVIG, 1)"));
    // The same cycle start as CICLO above.
    const int cycle = m_options.year - (m_options.year - 2) % 4;
    const std::array<std::pair<const char *, int>, 3> laws = {
        {{"PPA", cycle}, {"LDO", m_options.year}, {"LOA", m_options.year}}};
    pk = 0;
    // The PPA is dated from the cycle's first year, the LDO and LOA from the current year. Law
    // numbers run from 3101 and carry year−1, so for 2026 they are "3101/2025", "3102/2025" and
    // "3103/2025", each in force from 1 January of its year.
    for (const auto &[type, year] : laws) {
        law.setInt(u"PK", ++pk);
        law.setText(u"LEI", QStringLiteral("%1/%2").arg(3100 + pk).arg(year - 1));
        law.setText(u"TIPO", u8(type));
        law.setDate(u"DTVIG", Date::fromYmd(year, 1, 1));
        law.execute(t);
    }

    Statement crono(m_db, QStringLiteral("INSERT INTO CONFIG_FONTE_CRONO (PK_CONFIG_FONTE_CRONO, FONTE, GRUPO, DB) "
                                         "VALUES (:PK, :FONTE, :GRUPO, 1)"));
    // Three STN sources mapped to groups 1 to 3 in CONFIG_FONTE_CRONO, with keys 1..3.
    const std::array<std::array<const char *, 2>, 3> sources = {{{"1500", "1"}, {"1600", "2"}, {"1700", "3"}}};
    pk = 0;
    for (const auto &row : sources) {
        crono.setInt(u"PK", ++pk);
        crono.setText(u"FONTE", u8(row[0]));
        crono.setText(u"GRUPO", u8(row[1]));
        crono.execute(t);
    }
}

// Writes the eight resource codes, then 60 budget lines (fichas 1..60, PK equal to the ficha),
// each tied to a randomly picked code. Every line is kept in m_lines for commitments().
void DemoDataBuilder::resources(Transaction &t)
{
    Statement code(m_db, QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO, DESCRICAO, DB) "
                                        "VALUES (:G, :C, :T, :D, 1)"));
    for (const ResourceCode &r : ResourceCodes) {
        code.setText(u"G", u8(r.group));
        code.setText(u"C", u8(r.code));
        code.setText(u"T", u8(r.type));
        code.setText(u"D", u8(r.description));
        code.execute(t);
    }

    Statement line(
        m_db,
        QStringLiteral(
            "INSERT INTO DESDIS (PK_DESDIS, FICHA, FONGRUPO, FONCODIGO, FONINDUSO, FONTE_STN, FONRO, VINGRUPO, VINCODIGO,"
            " EMPRESA, DB) VALUES (:PK, :FICHA, :FG, :FC, :FI, :STN, :RO, :VG, :VC, 1, 1)"));
    for (int i = 1; i <= 60; ++i) {
        BudgetLine b{i, i, &m_random.pick(ResourceCodes)};
        // The type is compared as bytes with "R". Free lines get source group 1 and STN source
        // 1500; tied lines get group 2 and "1" followed by their code, so code "610" gives "1610".
        const bool free = QByteArrayView(b.resource->type) == "R";
        line.setInt(u"PK", b.pk);
        line.setInt(u"FICHA", b.ficha);
        line.setText(u"FG", free ? QStringLiteral("1") : QStringLiteral("2"));
        line.setText(u"FC", u8(b.resource->code));
        line.setInt(u"FI", int(m_random.between(0, 2)));
        line.setText(u"STN", free ? QStringLiteral("1500") : QStringLiteral("1%1").arg(u8(b.resource->code)));
        line.setText(u"RO", u8(b.resource->group));
        line.setText(u"VG", u8(b.resource->group));
        line.setText(u"VC", u8(b.resource->code));
        line.execute(t);
        // Kept only after its insert. commitments() copies the ficha and the resource group and
        // code from here, so a commitment's FICHA, VINGRUPO and VINCODIGO match a DESDIS row.
        m_lines.push_back(b);
    }
}

void DemoDataBuilder::suppliers(Transaction &t)
{
    // Name pools: trade, place and suffix for companies; first name and surname for people.
    static const std::array<const char *, 13> trades = {
        "COMERCIAL",   "CONSTRUTORA", "DISTRIBUIDORA",    "AUTO POSTO",  "PAPELARIA", "FARMÁCIA",   "MERCADO",
        "TRANSPORTES", "ENGENHARIA",  "SERVIÇOS MÉDICOS", "LABORATÓRIO", "GRÁFICA",   "INFORMÁTICA"};
    static const std::array<const char *, 10> places = {"SÃO JOSÉ", "AURORA",    "BOA VISTA",  "CENTRAL",
                                                        "PAULISTA", "DO VALE",   "SANTA RITA", "IPÊ",
                                                        "NOVA ERA", "ÁGUA LIMPA"};
    static const std::array<const char *, 5> suffixes = {"LTDA", "EIRELI", "ME", "S.A.", "LTDA."};
    static const std::array<const char *, 8> firstNames = {"JOÃO", "MARIA",     "ANTÔNIO", "ANA",
                                                           "JOSÉ", "FRANCISCA", "CARLOS",  "LUCIANA"};
    static const std::array<const char *, 7> surnames = {"DA SILVA", "DOS SANTOS", "OLIVEIRA", "SOUZA",
                                                         "PEREIRA",  "CONCEIÇÃO",  "D'ÁVILA"};

    Statement supplier(m_db, QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, INEST, DB) "
                                            "VALUES (:PK, :CODIF, :NOME, :INSMF, :INEST, 1)"));
    // One supplier per 25 payments, with at least 40: 100 000 payments give 4000 suppliers, 500
    // give 40.
    const int count = std::max(40, m_options.payments / 25);
    for (int i = 1; i <= count; ++i) {
        // 75 % of suppliers are companies; the rest are people.
        const bool company = m_random.percent(75);
        QString name;
        if (company)
            name = u8(m_random.pick(trades)) + QLatin1Char(' ') + u8(m_random.pick(places)) + QLatin1Char(' ')
                   + u8(m_random.pick(suffixes));
        else
            name = u8(m_random.pick(firstNames)) + QLatin1Char(' ') + u8(m_random.pick(surnames));
        supplier.setInt(u"PK", i);
        supplier.setInt(u"CODIF", 1000 + i);
        supplier.setText(u"NOME", name.left(50));
        // A few suppliers were registered without a tax number: the exports must list them.
        const int missing = int(m_random.between(1, 100));
        // Rolls 1..100: 1–2 leaves the tax number NULL, 3 stores the text "ISENTO", and the rest
        // get a CNPJ for a company or a CPF for a person, both with valid check digits.
        if (missing <= 2)
            supplier.setNull(u"INSMF");
        else if (missing <= 3)
            supplier.setText(u"INSMF", QStringLiteral("ISENTO"));
        else
            supplier.setText(u"INSMF", company ? cnpj(m_random) : cpf(m_random));
        // Only companies get a state registration, 70 % of them, as four groups of three digits.
        // Because && stops early, percent(70) is drawn only for companies.
        if (company && m_random.percent(70))
            supplier.setText(u"INEST", QStringLiteral("%1.%2.%3.%4")
                                           .arg(m_random.between(100, 999))
                                           .arg(m_random.between(100, 999))
                                           .arg(m_random.between(100, 999))
                                           .arg(m_random.between(100, 999)));
        else
            supplier.setNull(u"INEST");
        supplier.execute(t);
        // Keeps the key and CODIF (1000 + i), so commitments fill CODIF and FK_DESFOR from the
        // same supplier.
        m_suppliers.push_back({i, 1000 + i});
    }
    m_summary.suppliers = count;
}

// Draws commitments until m_summary.payments reaches options.payments. Each one is an advance, a
// direct commitment paid whole, or a commitment split into installments. Every kind writes DESPES
// with its VIEWLIQ liquidations, VIEWVAPAG payments and NOTA invoices; installments also write
// DESSUB rows and justification rows.
void DemoDataBuilder::commitments(Transaction &t)
{
    // :PK fills both PK_DESPES and PKEMP, :FICHA fills FICHA and FK_DESDIS (a DESDIS key equals
    // its ficha), and :CATEC fills CATEC and CATEC_ANT.
    Statement commitment(
        m_db,
        QStringLiteral(
            "INSERT INTO DESPES (PK_DESPES, PKEMP, NEMPG, DATAE, FICHA, FK_DESDIS, CODIF, FK_DESFOR, VINGRUPO, VINCODIGO,"
            " CATEC, CATEC_ANT, LICIT, NUMLIC, PROC, PROCLIC, NUMLICMOD, DOCUM, TPEM, TPEM_RESTO, SUBEM, VADEM, VAPAG,"
            " VENCI, DTLIQ, DTPAG, DTJUS, DB) VALUES (:PK, :PK, :NEMPG, :DATAE, :FICHA, :FICHA, :CODIF, :FKFOR, :VG, :VC,"
            " :CATEC, :CATEC, :LICIT, :NUMLIC, :PROC, :PROCLIC, :NUMLICMOD, :DOCUM, :TPEM, 'N', :SUBEM, :VADEM, :VAPAG,"
            " :VENCI, :DTLIQ, :DTPAG, NULL, 1)"));
    Statement installment(
        m_db,
        QStringLiteral(
            "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, FK_VIEWLIQ, DATAE, VENCI, DTPAG, VADEM, VAPAG, DESCO,"
            " DTJUS, DB) VALUES (:PK, :PKEMP, :NUMSUB, :NUMLIQ, :FKLIQ, :DATAE, :VENCI, :DTPAG, :VADEM, :VAPAG, :DESCO,"
            " :DTJUS, 1)"));
    Statement liquidation(m_db, QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, FK_DESPES, PKEMP, NUMSUB, DATAE, "
                                               "VALOR, DB) VALUES (:PK, :FK, :PKEMP, :NUMSUB, :DATAE, :VALOR, 1)"));
    Statement invoice(m_db, QStringLiteral("INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DATA, VALOR, DB) "
                                           "VALUES (:PK, :PKEMP, :NUMSUB, :NOTA, :DATA, :VALOR, 1)"));
    Statement payment(m_db, QStringLiteral("INSERT INTO VIEWVAPAG (PK_VIEWVAPAG, PKEMP, NEMPG, NUMSUB, VAPAG, DTPAG,"
                                           " DB) VALUES (:PK, :PKEMP, :NEMPG, :NUMSUB, :VAPAG, :DTPAG, 1)"));
    Statement accountability(m_db, QStringLiteral("INSERT INTO DESPESAD (PK_DESPESAD, PKEMP, DTPRESTACAO, DB) "
                                                  "VALUES (:PK, :PKEMP, :DT, 1)"));
    Statement justification(m_db, QStringLiteral("INSERT INTO DESSUB_JUST (PK_DESSUB_JUST, DATA_JUSTI, "
                                                 "JUSTIFICATIVA, DB) VALUES (:PK, :DATA, :TEXTO, 1)"));
    // :PK fills both the link's key and FK_DESSUB_JUST, so link n points at justification n.
    Statement justified(m_db, QStringLiteral("INSERT INTO DESSUB_JUST_EMP (PK_DESSUB_JUST_EMP, FK_DESSUB, "
                                             "FK_DESSUB_JUST, DB) VALUES (:PK, :FK, :PK, 1)"));

    // Running keys, one per table, each starting at 0 and pre-incremented, so the first row of
    // each table gets 1.
    int nempg = 0;
    int subPk = 0;
    qint64 liqPk = 0;
    int invoicePk = 0;
    int paymentPk = 0;
    int advancePk = 0;
    int justPk = 0;
    int subPayments = 0;
    // A negative subCommitmentPaymentPercent turns steering off, and the kinds keep their plain
    // split.
    const bool steered = m_options.subCommitmentPaymentPercent >= 0;
    // Used after an installment loop to set the commitment's VAPAG to the amount its installments
    // paid.
    Statement paidTotal(m_db, QStringLiteral("UPDATE DESPES SET VAPAG = :VAPAG WHERE PKEMP = :PKEMP"));
    const Date yearEnd = lastDay();

    // Records one payment for the current commitment. NEMPG is read from nempg at call time, and
    // it equals pkemp while the loop body runs. Every call counts toward the payment target; calls
    // with numsub > 0 also add to subPayments, which steering measures.
    auto pay = [&](int pkemp, int numsub, Money value, const QDateTime &when) {
        payment.setInt(u"PK", ++paymentPk);
        payment.setInt(u"PKEMP", pkemp);
        payment.setInt(u"NEMPG", nempg);
        payment.setInt(u"NUMSUB", numsub);
        payment.setDouble(u"VAPAG", value.toDouble());
        payment.setDateTime(u"DTPAG", when);
        payment.execute(t);
        ++m_summary.payments;
        if (numsub > 0)
            ++subPayments;
    };
    // 2 % of payments get a time between 08:00 and 17:59; the rest are at midnight.
    auto paidAt = [&](Date date) {
        // A few payments were stamped with the time of day they were registered.
        if (m_random.percent(2))
            return QDateTime(date.toQDate(), QTime(int(m_random.between(8, 17)), int(m_random.between(0, 59))));
        return atMidnight(date);
    };
    // 15 % of invoice numbers have 11 or 12 digits; the rest have 3 to 7.
    auto addInvoice = [&](int pkemp, int numsub, Date date, Money value) {
        invoice.setInt(u"PK", ++invoicePk);
        invoice.setInt(u"PKEMP", pkemp);
        invoice.setInt(u"NUMSUB", numsub);
        // Some invoice numbers are longer than the ten characters the court's file keeps.
        invoice.setText(u"NOTA", QString::number(m_random.percent(15) ? m_random.between(10000000000LL, 999999999999LL)
                                                                      : m_random.between(100, 9999999)));
        invoice.setDate(u"DATA", date);
        invoice.setMoney(u"VALOR", value);
        invoice.execute(t);
        ++m_summary.invoices;
    };

    // The loop counts payments, not commitments. A commitment can add no payment (unpaid, or due
    // after the year), so the number of commitments follows from the draws.
    while (m_summary.payments < m_options.payments) {
        const int pkemp = ++nempg;
        const BudgetLine &line = m_random.pick(m_lines);
        const Supplier &supplier = m_random.pick(m_suppliers);
        // Unsteered roll: 1–10 is an advance (10 %), 11–35 a direct commitment (25 %), 36–100
        // installments (65 %).
        int kind = int(m_random.between(1, 100));
        if (steered) {
            // Steer towards the asked share: a commitment split into sub-commitments while the
            // installments paid so far are below it, otherwise a direct one or an advance.
            const bool wantSub = qint64(subPayments) * 100
                                     < qint64(m_options.subCommitmentPaymentPercent) * m_summary.payments
                                 || (m_summary.payments == 0 && m_options.subCommitmentPaymentPercent > 0);
            // Example: with a 40 % share, 15 installment payments out of 50 gives 1500 < 2000, so
            // installments are wanted. Then any roll is mapped onto 36..100 by 36 + (kind−1) % 65.
            // Otherwise, rolls above 35 fold onto the direct range 11..35 and advances stay as
            // they are.
            if (wantSub)
                kind = 36 + (kind - 1) % 65;
            else if (kind > 35)
                kind = 11 + (kind - 36) % 25;
        }
        const bool advance = kind <= 10;
        const bool direct = !advance && kind <= 35;
        // The commitment date is one of days 0..330, which leaves room for due dates and
        // installments before year end.
        const Date datae = day(int(m_random.between(0, 330)));
        // Advances range from 200.00 to 5 000.00; other commitments take an amount from amount()'s
        // three tiers.
        const Money total = advance ? Money::fromScaled(m_random.between(20000, 500000), -2) : amount(m_random);

        commitment.setInt(u"PK", pkemp);
        commitment.setInt(u"NEMPG", nempg);
        commitment.setDate(u"DATAE", datae);
        commitment.setInt(u"FICHA", line.ficha);
        commitment.setInt(u"CODIF", supplier.codif);
        commitment.setInt(u"FKFOR", supplier.pk);
        commitment.setText(u"VG", u8(line.resource->group));
        commitment.setText(u"VC", u8(line.resource->code));
        // Advances are split 50/50 between two categories; other commitments draw from Categories
        // by weight.
        commitment.setText(u"CATEC", advance ? u8(m_random.percent(50) ? "3.3.90.30" : "3.3.90.39")
                                             : u8(weighted(m_random, Categories).code));
        // TPEM is "AD" for advances; other commitments get "OR" 70 % of the time and "GL" 30 %.
        commitment.setText(u"TPEM", advance ? QStringLiteral("AD")
                                            : (m_random.percent(70) ? QStringLiteral("OR") : QStringLiteral("GL")));
        if (advance) {
            commitment.setNull(u"LICIT");
            commitment.setNull(u"NUMLIC");
            commitment.setNull(u"PROC");
            commitment.setNull(u"PROCLIC");
            commitment.setNull(u"NUMLICMOD");
            commitment.setText(u"DOCUM", u8("ADIANTAMENTO"));
        } else {
            const Modality &modality = weighted(m_random, Modalities);
            // Only a modality whose name starts with "DISPENSA" counts as a waiver. A waiver binds
            // empty PROCLIC and NUMLICMOD, and half the time a NULL NUMLIC.
            const bool waiver = QByteArrayView(modality.name).startsWith("DISPENSA");
            commitment.setText(u"LICIT", u8(modality.name));
            if (waiver && m_random.percent(50))
                commitment.setNull(u"NUMLIC");
            else
                commitment.setInt(u"NUMLIC", int(m_random.between(0, 180)));
            // Some commitments were registered without any process number.
            if (m_random.percent(8))
                commitment.setText(u"PROC", QString());
            else
                commitment.setText(u"PROC", QStringLiteral("%1/%2").arg(m_random.between(1, 900)).arg(m_options.year));
            commitment.setText(u"PROCLIC",
                               waiver ? QString()
                                      : QStringLiteral("%1/%2").arg(m_random.between(1, 300)).arg(m_options.year));
            commitment.setText(u"NUMLICMOD",
                               waiver ? QString()
                                      : QStringLiteral("%1/%2").arg(m_random.between(1, 60)).arg(m_options.year));
            static const std::array<const char *, 5> documents = {"NF", "NOTA FISCAL", "FATURA", "RECIBO", "NF-E"};
            commitment.setText(u"DOCUM", u8(m_random.pick(documents)));
        }
        commitment.setMoney(u"VADEM", total);

        // Advances and direct commitments are liquidated and paid as one sum, with SUBEM 0 and
        // NUMSUB 0.
        if (advance || direct) {
            // An advance is liquidated and due on its commitment date and paid within 0..5 days. A
            // direct commitment is liquidated 3..20 days later, due 10..30 days after that, and
            // paid from 5 days early to 20 days late. Example: datae day 100, +10 gives dtliq 110,
            // +20 gives venci 130, −3 gives dtpag 127.
            const Date dtliq = Date::fromSerial(datae.serial() + int(advance ? 0 : m_random.between(3, 20)));
            const Date venci = Date::fromSerial(dtliq.serial() + int(advance ? 0 : m_random.between(10, 30)));
            Date dtpag =
                Date::fromSerial(venci.serial() + int(advance ? m_random.between(0, 5) : m_random.between(-5, 20)));
            // Paid only if dtpag is not after 31 December. Advances are then always paid, direct
            // commitments 90 % of the time. Because && stops early, percent(90) is drawn only for
            // direct commitments.
            const bool paid = dtpag <= yearEnd && (advance || m_random.percent(90));
            commitment.setInt(u"SUBEM", 0);
            commitment.setDate(u"VENCI", venci);
            commitment.setDate(u"DTLIQ", dtliq);
            // Unpaid commitments get a default QDateTime and NULL VAPAG.
            const QDateTime when = paid ? paidAt(dtpag) : QDateTime();
            commitment.setDateTime(u"DTPAG", when);
            if (paid)
                commitment.setMoney(u"VAPAG", total);
            else
                commitment.setNull(u"VAPAG");
            commitment.execute(t);

            // One liquidation per such commitment, with NUMSUB 0, dated dtliq, for the full
            // amount, whether paid or not.
            liquidation.setInt64(u"PK", ++liqPk);
            liquidation.setInt(u"FK", pkemp);
            liquidation.setInt(u"PKEMP", pkemp);
            liquidation.setInt(u"NUMSUB", 0);
            liquidation.setDate(u"DATAE", dtliq);
            liquidation.setMoney(u"VALOR", total);
            liquidation.execute(t);
            ++m_summary.liquidations;

            if (paid) {
                pay(pkemp, 0, total, when);
                // 80 % of paid direct commitments get an invoice dated on the liquidation;
                // advances never get one.
                if (!advance && m_random.percent(80))
                    addInvoice(pkemp, 0, dtliq, total);
            }
            // Every advance is counted, paid or not. 70 % of them get an accountability date
            // 20..90 days after dtpag.
            if (advance) {
                ++m_summary.advances;
                if (m_random.percent(70)) {
                    accountability.setInt(u"PK", ++advancePk);
                    accountability.setInt(u"PKEMP", pkemp);
                    accountability.setDateTime(
                        u"DT", atMidnight(Date::fromSerial(dtpag.serial() + int(m_random.between(20, 90)))));
                    accountability.execute(t);
                }
            }
        } else {
            // Number of installments. The value 1 is listed twice, so 2 draws in 8 give a single
            // installment.
            static const std::array<int, 8> spreads = {1, 1, 2, 3, 4, 6, 10, 12};
            const int parts = m_random.pick(spreads);
            // The commitment itself has SUBEM 1, no due date or payment date, and NULL VAPAG.
            // Dates and amounts live on the installments, and VAPAG is set afterwards if any
            // installment was paid.
            commitment.setInt(u"SUBEM", 1);
            commitment.setDate(u"VENCI", Date());
            commitment.setDate(u"DTLIQ", Date::fromSerial(datae.serial() + 10));
            commitment.setDateTime(u"DTPAG", QDateTime());
            commitment.setNull(u"VAPAG");
            commitment.execute(t);

            // Integer split: each installment gets share, and the last one also takes the
            // remainder, so the parts add up to the total. Raw 1000 over 3 parts gives 333, 333
            // and 334.
            const qint64 share = total.raw() / parts;
            Money paidSoFar;
            // The loop also ends once the payment target is reached, so the last commitment can
            // get fewer installments than parts.
            for (int numsub = 1; numsub <= parts && m_summary.payments < m_options.payments; ++numsub) {
                const Money value = Money::fromRaw(numsub == parts ? total.raw() - share * (parts - 1) : share);
                // Installments are 30 days apart, and one falling after 31 December ends the loop.
                // Example: datae day 300 with 12 parts gives days 300, 330 and 360; day 390 is
                // past year end, so only 3 installments are written.
                const Date subDate = Date::fromSerial(datae.serial() + 30 * (numsub - 1));
                if (subDate > yearEnd)
                    break;
                const Date venci = Date::fromSerial(subDate.serial() + int(m_random.between(15, 45)));
                // A municipality that follows its payment queues: installments are paid on their due
                // date, a few of them some days early or late (breaks of the chronological order),
                // half of those with a justification; what is still unpaid is due after the year.
                // A larger year keeps about as many out-of-order payments per queue and month as one
                // of 20 000 payments: its queues are as many but longer, and each payment out of order
                // is a break for every item it passed, so a fixed share would make most of a long
                // queue's items breaks.
                const int order = int(m_random.between(1, 1000));
                // Example with perMille 18 and 100 000 payments: 18 rolls in 1000 pass the first
                // test, then between(1, 100000) ≤ 20000 keeps 1 in 5 of those, about 3.6 in 1000
                // overall. For 20 000 payments or fewer, the second draw is skipped.
                const int perMille = m_options.outOfOrderPerMille;
                const bool outOfOrder = order <= perMille
                                        && (m_options.payments <= IrregularShareUpTo
                                            || m_random.between(1, m_options.payments) <= IrregularShareUpTo);
                // An out-of-order roll up to perMille*2/3 pays 1..3 days early; the rest pay 1..3
                // days late. With perMille 18, rolls 1–12 are early and 13–18 late.
                const int shift = !outOfOrder ? 0
                                              : (order <= perMille * 2 / 3 ? -int(m_random.between(1, 3))
                                                                           : int(m_random.between(1, 3)));
                const Date dtpag = Date::fromSerial(venci.serial() + shift);
                // 95 % of installments are liquidated. Payment also needs a dtpag on or before
                // year end, so an unliquidated installment is never paid.
                const bool liquidated = m_random.percent(95);
                const bool paid = liquidated && dtpag <= yearEnd;
                const QDateTime when = paid ? paidAt(dtpag) : QDateTime();

                // Stays 0 when the installment is not liquidated; the installment then gets NULL
                // NUMLIQ and FK_VIEWLIQ.
                qint64 fkLiq = 0;
                if (liquidated) {
                    fkLiq = ++liqPk;
                    liquidation.setInt64(u"PK", fkLiq);
                    liquidation.setInt(u"FK", pkemp);
                    liquidation.setInt(u"PKEMP", pkemp);
                    liquidation.setInt(u"NUMSUB", numsub);
                    liquidation.setDate(u"DATAE", subDate);
                    liquidation.setMoney(u"VALOR", value);
                    liquidation.execute(t);
                    ++m_summary.liquidations;
                }

                installment.setInt(u"PK", ++subPk);
                installment.setInt(u"PKEMP", pkemp);
                installment.setInt(u"NUMSUB", numsub);
                if (liquidated) {
                    installment.setInt(u"NUMLIQ", numsub);
                    installment.setInt64(u"FKLIQ", fkLiq);
                } else {
                    installment.setNull(u"NUMLIQ");
                    installment.setNull(u"FKLIQ");
                }
                installment.setDate(u"DATAE", subDate);
                installment.setDate(u"VENCI", venci);
                installment.setDateTime(u"DTPAG", when);
                installment.setMoney(u"VADEM", value);
                if (paid)
                    installment.setMoney(u"VAPAG", value);
                else
                    installment.setNull(u"VAPAG");
                // 10 % of installments carry a discount derived from their value; the rest get an
                // empty Money.
                installment.setMoney(u"DESCO",
                                     m_random.percent(10) ? Money::fromScaled(value.raw() / 1000000, -2) : Money());
                // Only paid installments moved off their due date can be justified, and half of
                // them are; DTJUS is the payment date.
                const bool isJustified = paid && shift != 0 && m_random.percent(50);
                installment.setDate(u"DTJUS", isJustified ? dtpag : Date());
                installment.execute(t);
                ++m_summary.subCommitments;

                // Must run after the installment insert: the link row's FK is subPk, the
                // installment just written, and its justification key is justPk.
                if (isJustified) {
                    justification.setInt(u"PK", ++justPk);
                    justification.setDate(u"DATA", dtpag);
                    // The text follows the direction of the shift: early payments cite public
                    // interest, late ones a late certificate.
                    justification.setText(u"TEXTO", shift < 0
                                                        ? u8("Pagamento antecipado autorizado por relevante razão de "
                                                             "interesse público (serviço essencial).")
                                                        : u8("Pagamento após o vencimento: certidão de regularidade "
                                                             "fiscal do credor apresentada com atraso."));
                    justification.execute(t);
                    justified.setInt(u"PK", justPk);
                    justified.setInt(u"FK", subPk);
                    justified.execute(t);
                }
                // 80 % of liquidated installments get an invoice dated on the installment date,
                // whether or not they were paid.
                if (liquidated && m_random.percent(80))
                    addInvoice(pkemp, numsub, subDate, value);
                if (paid) {
                    pay(pkemp, numsub, value, when);
                    paidSoFar += value;
                }
            }
            // The commitment's own VAPAG as the total paid on its installments: the SisOCP
            // extraction takes paid sub-commitments only of commitments with something paid.
            if (paidSoFar > Money()) {
                paidTotal.setMoney(u"VAPAG", paidSoFar);
                paidTotal.setInt(u"PKEMP", pkemp);
                paidTotal.execute(t);
            }
        }
        // Counted even when the installment loop wrote nothing (target already reached, or every
        // date past year end).
        ++m_summary.commitments;
    }
}

// Writes one PARSIOPS row naming two responsible people with generated CPFs, then two PARSIOPSREL
// institutions, each with a fresh CNPJ.
void DemoDataBuilder::siops(Transaction &t)
{
    Statement master(
        m_db,
        QStringLiteral(
            "INSERT INTO PARSIOPS (UF, MUNICIPIO, NOMEREC, EMAILREC, FONEREC, CPFREC, NOMEDPSAU, EMAILDPSAU, FONESAU,"
            " CPFSAU) VALUES (:UF, :MUN, :NOME, 'contabilidade@santaaurora.example', '(18) 3555-0100', :CPF, :NOMES,"
            " 'saude@santaaurora.example', '(18) 3555-0200', :CPFS)"));
    master.setText(u"UF", u8("São Paulo"));
    master.setText(u"MUN", u8("Santa Aurora do Oeste"));
    master.setText(u"NOME", u8("JOSÉ CARLOS PEREIRA"));
    master.setText(u"CPF", cpf(m_random));
    master.setText(u"NOMES", u8("RENATA DE OLIVEIRA"));
    master.setText(u"CPFS", cpf(m_random));
    master.execute(t);

    Statement detail(
        m_db,
        QStringLiteral("INSERT INTO PARSIOPSREL (UF, MUNICIPIO, INSTITUICAO, CNPJ, RESPONSAVEL, EMAIL, FONE, TIPO) "
                       "VALUES (:UF, :MUN, :INST, :CNPJ, :RESP, :EMAIL, :FONE, :TIPO)"));
    const std::array<std::array<const char *, 4>, 2> rows = {{
        {"FUNDO MUNICIPAL DE SAÚDE", "RENATA DE OLIVEIRA", "(18) 3555-0200", "Saúde"},
        {"SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO", "PAULO ROBERTO SOUZA", "(18) 3555-0300", "Saneamento"},
    }};
    for (const auto &row : rows) {
        detail.setText(u"UF", u8("São Paulo"));
        detail.setText(u"MUN", u8("Santa Aurora do Oeste"));
        detail.setText(u"INST", u8(row[0]));
        detail.setText(u"CNPJ", cnpj(m_random));
        detail.setText(u"RESP", u8(row[1]));
        detail.setText(u"EMAIL", QStringLiteral("contato@santaaurora.example"));
        detail.setText(u"FONE", u8(row[2]));
        detail.setText(u"TIPO", u8(row[3]));
        detail.execute(t);
    }
}

} // namespace vediv::demo
