/*
 * Holds a fixed catalog of investments and extends it with made-up ones when more are asked for.
 * Compact constant tables become one list of ItemCatalogo on first use, and lookups read that
 * list. Past the last entry of a kind, enesimo() derives a new asset from the kind's first entry
 * and its position. For listed kinds the position is written into the ticker, and item() decodes
 * it to rebuild the same asset without storing it. The ticker scheme, the offsets and the table
 * order must therefore change together.
 */
#include "Catalogo.h"

#include "Aleatorio.h"

#include <QRegularExpression>

namespace Backend {

namespace {

using T = ItemCatalogo::Tipo;

// One row of the listed table. The texts are plain pointers to UTF-16 literals, which lets the
// table be constexpr; montar() turns them into QString.
struct Linha {
    T tipo;
    const char16_t* ticker;
    const char16_t* nome;
    const char16_t* setor;
    const char16_t* perfil;
    // Rows are filled by position and this field and the next two are all doubles, so swapped
    // values would still compile. Keep the order price, yield, JCP share.
    double preco;
    double dividendos;
    // A fraction, while the yield before it is in percent: PETR4 has 12.0 and 0.3. Rows of the
    // other kinds leave it at 0.
    double jcp;
};

// Listed assets and crypto. Dividend yields and the JCP share give each its
// payment pattern.
constexpr Linha tabelaListados[] = {
    { T::acao, u"PETR4", u"Petrobras PN", u"Petróleo, Gás e Biocombustíveis", u"renda", 36.4, 12.0, 0.3 },
    { T::acao, u"VALE3", u"Vale ON", u"Materiais Básicos", u"equilibrio", 61.2, 8.5, 0.2 },
    { T::acao, u"ITUB4", u"Itaú Unibanco PN", u"Financeiro", u"renda", 34.1, 6.8, 0.6 },
    { T::acao, u"BBDC4", u"Bradesco PN", u"Financeiro", u"renda", 14.8, 7.5, 0.7 },
    { T::acao, u"BBAS3", u"Banco do Brasil ON", u"Financeiro", u"renda", 25.9, 9.2, 0.5 },
    { T::acao, u"ABEV3", u"Ambev ON", u"Consumo não Cíclico", u"equilibrio", 12.6, 5.6, 0.4 },
    { T::acao, u"WEGE3", u"WEG ON", u"Bens Industriais", u"valorizacao", 44.8, 1.6, 0.5 },
    { T::acao, u"B3SA3", u"B3 ON", u"Financeiro", u"equilibrio", 12.1, 5.1, 0.3 },
    { T::acao, u"ITSA4", u"Itaúsa PN", u"Financeiro", u"renda", 10.3, 7.9, 0.6 },
    { T::acao, u"BBSE3", u"BB Seguridade ON", u"Financeiro", u"renda", 35.2, 9.8, 0.0 },
    { T::acao, u"EGIE3", u"Engie Brasil ON", u"Utilidade Pública", u"renda", 41.5, 7.2, 0.2 },
    { T::acao, u"TAEE11", u"Taesa Units", u"Utilidade Pública", u"renda", 34.0, 9.4, 0.3 },
    { T::acao, u"CPLE6", u"Copel PNB", u"Utilidade Pública", u"renda", 9.1, 6.5, 0.3 },
    { T::acao, u"CMIG4", u"Cemig PN", u"Utilidade Pública", u"renda", 11.2, 9.0, 0.4 },
    { T::acao, u"ELET3", u"Eletrobras ON", u"Utilidade Pública", u"equilibrio", 40.3, 2.8, 0.0 },
    { T::acao, u"SBSP3", u"Sabesp ON", u"Utilidade Pública", u"valorizacao", 98.5, 1.2, 0.5 },
    { T::acao, u"SAPR11", u"Sanepar Units", u"Utilidade Pública", u"renda", 27.4, 6.4, 0.5 },
    { T::acao, u"VIVT3", u"Telefônica Brasil ON", u"Comunicações", u"renda", 49.6, 7.1, 0.5 },
    { T::acao, u"TIMS3", u"TIM ON", u"Comunicações", u"renda", 16.9, 6.2, 0.5 },
    { T::acao, u"RADL3", u"Raia Drogasil ON", u"Saúde", u"valorizacao", 24.3, 1.4, 0.8 },
    { T::acao, u"RDOR3", u"Rede D'Or ON", u"Saúde", u"valorizacao", 33.1, 1.5, 0.8 },
    { T::acao, u"SUZB3", u"Suzano ON", u"Materiais Básicos", u"valorizacao", 55.7, 3.1, 0.4 },
    { T::acao, u"KLBN11", u"Klabin Units", u"Materiais Básicos", u"renda", 20.2, 6.0, 0.0 },
    { T::acao, u"GGBR4", u"Gerdau PN", u"Materiais Básicos", u"equilibrio", 17.9, 5.0, 0.3 },
    { T::acao, u"PRIO3", u"PRIO ON", u"Petróleo, Gás e Biocombustíveis", u"valorizacao", 41.7, 0.0, 0.0 },
    { T::acao, u"UGPA3", u"Ultrapar ON", u"Petróleo, Gás e Biocombustíveis", u"equilibrio", 18.4, 4.2, 0.0 },
    { T::acao, u"VBBR3", u"Vibra ON", u"Petróleo, Gás e Biocombustíveis", u"renda", 21.6, 6.9, 0.4 },
    { T::acao, u"RENT3", u"Localiza ON", u"Consumo Cíclico", u"valorizacao", 44.1, 1.8, 0.8 },
    { T::acao, u"LREN3", u"Lojas Renner ON", u"Consumo Cíclico", u"valorizacao", 15.6, 3.3, 0.6 },
    { T::acao, u"MGLU3", u"Magazine Luiza ON", u"Consumo Cíclico", u"valorizacao", 9.8, 0.0, 0.0 },
    { T::acao, u"CYRE3", u"Cyrela ON", u"Consumo Cíclico", u"equilibrio", 22.8, 6.1, 0.0 },
    { T::acao, u"MULT3", u"Multiplan ON", u"Consumo Cíclico", u"equilibrio", 26.4, 3.9, 0.7 },
    { T::acao, u"TOTS3", u"Totvs ON", u"Tecnologia da Informação", u"valorizacao", 38.2, 1.3, 0.6 },
    { T::acao, u"EMBR3", u"Embraer ON", u"Bens Industriais", u"valorizacao", 72.5, 0.4, 0.0 },
    { T::acao, u"JBSS3", u"JBS ON", u"Consumo não Cíclico", u"equilibrio", 34.9, 4.8, 0.0 },
    { T::acao, u"SMTO3", u"São Martinho ON", u"Consumo não Cíclico", u"equilibrio", 24.6, 3.6, 0.3 },
    { T::acao, u"SLCE3", u"SLC Agrícola ON", u"Consumo não Cíclico", u"equilibrio", 18.2, 4.4, 0.3 },
    { T::acao, u"RAIL3", u"Rumo ON", u"Bens Industriais", u"valorizacao", 17.5, 1.0, 0.0 },
    { T::acao, u"BPAC11", u"BTG Pactual Units", u"Financeiro", u"valorizacao", 36.8, 2.6, 0.3 },
    { T::acao, u"SANB11", u"Santander Units", u"Financeiro", u"renda", 28.7, 6.3, 0.6 },
    { T::acao, u"CXSE3", u"Caixa Seguridade ON", u"Financeiro", u"renda", 14.3, 8.2, 0.0 },
    { T::acao, u"PSSA3", u"Porto Seguro ON", u"Financeiro", u"renda", 41.9, 6.0, 0.5 },
    { T::acao, u"FLRY3", u"Fleury ON", u"Saúde", u"renda", 15.2, 6.8, 0.5 },
    { T::acao, u"ODPV3", u"Odontoprev ON", u"Saúde", u"renda", 11.8, 7.4, 0.3 },
    { T::acao, u"ENEV3", u"Eneva ON", u"Utilidade Pública", u"valorizacao", 13.4, 0.0, 0.0 },
    { T::acao, u"ALUP11", u"Alupar Units", u"Utilidade Pública", u"renda", 29.8, 5.3, 0.3 },
    { T::acao, u"TRPL4", u"ISA Energia PN", u"Utilidade Pública", u"renda", 24.1, 9.9, 0.4 },
    { T::acao, u"CPFE3", u"CPFL Energia ON", u"Utilidade Pública", u"renda", 36.2, 8.1, 0.0 },
    { T::acao, u"NEOE3", u"Neoenergia ON", u"Utilidade Pública", u"equilibrio", 20.5, 4.9, 0.3 },
    { T::acao, u"BRAP4", u"Bradespar PN", u"Materiais Básicos", u"renda", 18.9, 10.5, 0.0 },
    { T::acao, u"UNIP6", u"Unipar PNB", u"Materiais Básicos", u"renda", 58.3, 8.8, 0.3 },
    { T::acao, u"GRND3", u"Grendene ON", u"Consumo Cíclico", u"renda", 5.9, 7.0, 0.4 },
    { T::acao, u"VIVA3", u"Vivara ON", u"Consumo Cíclico", u"valorizacao", 24.0, 2.3, 0.5 },
    { T::acao, u"CSMG3", u"Copasa ON", u"Utilidade Pública", u"renda", 21.4, 7.7, 0.5 },
    { T::acao, u"AZUL4", u"Azul PN", u"Bens Industriais", u"valorizacao", 6.3, 0.0, 0.0 },
    { T::acao, u"HYPE3", u"Hypera ON", u"Saúde", u"equilibrio", 19.7, 4.6, 0.7 },
    { T::acao, u"CCRO3", u"CCR ON", u"Bens Industriais", u"equilibrio", 12.9, 4.3, 0.0 },
    { T::acao, u"USIM5", u"Usiminas PNA", u"Materiais Básicos", u"equilibrio", 6.1, 3.0, 0.3 },

    { T::fii, u"MXRF11", u"Maxi Renda FII", u"Papel", u"renda", 9.7, 12.4, 0 },
    { T::fii, u"HGLG11", u"CSHG Logística FII", u"Logística", u"renda", 158.0, 8.6, 0 },
    { T::fii, u"KNRI11", u"Kinea Renda Imobiliária FII", u"Híbrido", u"renda", 142.0, 7.6, 0 },
    { T::fii, u"KNCR11", u"Kinea Rendimentos Imobiliários FII", u"Papel", u"renda", 101.0, 12.8, 0 },
    { T::fii, u"XPML11", u"XP Malls FII", u"Shoppings", u"renda", 104.0, 9.9, 0 },
    { T::fii, u"VISC11", u"Vinci Shopping Centers FII", u"Shoppings", u"renda", 103.0, 9.4, 0 },
    { T::fii, u"HGRU11", u"CSHG Renda Urbana FII", u"Híbrido", u"renda", 121.0, 8.9, 0 },
    { T::fii, u"BTLG11", u"BTG Pactual Logística FII", u"Logística", u"renda", 98.0, 9.3, 0 },
    { T::fii, u"XPLG11", u"XP Log FII", u"Logística", u"renda", 96.0, 8.8, 0 },
    { T::fii, u"VILG11", u"Vinci Logística FII", u"Logística", u"renda", 88.0, 9.1, 0 },
    { T::fii, u"KNIP11", u"Kinea Índices de Preços FII", u"Papel", u"renda", 89.0, 11.2, 0 },
    { T::fii, u"CPTS11", u"Capitânia Securities II FII", u"Papel", u"renda", 7.9, 12.9, 0 },
    { T::fii, u"IRDM11", u"Iridium Recebíveis Imobiliários FII", u"Papel", u"renda", 68.0, 13.5, 0 },
    { T::fii, u"RECR11", u"REC Recebíveis Imobiliários FII", u"Papel", u"renda", 82.0, 12.6, 0 },
    { T::fii, u"VGIR11", u"Valora RE III FII", u"Papel", u"renda", 9.5, 13.8, 0 },
    { T::fii, u"HGCR11", u"CSHG Recebíveis Imobiliários FII", u"Papel", u"renda", 97.0, 11.4, 0 },
    { T::fii, u"RBRR11", u"RBR High Grade FII", u"Papel", u"renda", 86.0, 11.0, 0 },
    { T::fii, u"MCCI11", u"Mauá Capital Recebíveis FII", u"Papel", u"renda", 84.0, 12.2, 0 },
    { T::fii, u"HSML11", u"HSI Malls FII", u"Shoppings", u"renda", 83.0, 9.7, 0 },
    { T::fii, u"PVBI11", u"VBI Prime Properties FII", u"Lajes Corporativas", u"renda", 79.0, 7.8, 0 },
    { T::fii, u"JSRE11", u"JS Real Estate Multigestão FII", u"Lajes Corporativas", u"renda", 64.0, 8.1, 0 },
    { T::fii, u"RBRP11", u"RBR Properties FII", u"Lajes Corporativas", u"renda", 52.0, 9.6, 0 },
    { T::fii, u"BRCO11", u"Bresco Logística FII", u"Logística", u"renda", 112.0, 8.4, 0 },
    { T::fii, u"GGRC11", u"GGR Covepi Renda FII", u"Logística", u"renda", 10.1, 12.1, 0 },
    { T::fii, u"TRXF11", u"TRX Real Estate FII", u"Varejo", u"renda", 101.0, 11.3, 0 },
    { T::fii, u"ALZR11", u"Alianza Trust Renda Imobiliária FII", u"Híbrido", u"renda", 104.0, 8.5, 0 },
    { T::fii, u"HGBS11", u"Hedge Brasil Shopping FII", u"Shoppings", u"renda", 19.4, 9.0, 0 },
    { T::fii, u"BCFF11", u"BTG Pactual Fundo de Fundos FII", u"Fundo de Fundos", u"renda", 7.6, 10.7, 0 },
    { T::fii, u"RZTR11", u"Riza Terrax FII", u"Agro", u"renda", 92.0, 12.3, 0 },
    { T::fii, u"KNSC11", u"Kinea Securities FII", u"Papel", u"renda", 8.6, 12.0, 0 },
    { T::fii, u"VGHF11", u"Valora Hedge Fund FII", u"Papel", u"renda", 8.2, 13.1, 0 },
    { T::fii, u"DEVA11", u"Devant Recebíveis Imobiliários FII", u"Papel", u"renda", 34.0, 14.2, 0 },
    { T::fii, u"TGAR11", u"TG Ativo Real FII", u"Desenvolvimento", u"renda", 91.0, 13.0, 0 },
    { T::fii, u"HCTR11", u"Hectare CE FII", u"Papel", u"renda", 27.0, 14.5, 0 },

    { T::etf, u"BOVA11", u"iShares Ibovespa ETF", u"Índice", u"valorizacao", 124.0, 0, 0 },
    { T::etf, u"IVVB11", u"iShares S&P 500 ETF", u"Índice", u"valorizacao", 342.0, 0, 0 },
    { T::etf, u"SMAL11", u"iShares Small Cap ETF", u"Índice", u"valorizacao", 98.0, 0, 0 },
    { T::etf, u"DIVO11", u"It Now IDIV ETF", u"Índice", u"renda", 88.0, 5.5, 0 },
    { T::etf, u"HASH11", u"Hashdex Nasdaq Crypto Index ETF", u"Cripto", u"valorizacao", 58.0, 0, 0 },
    { T::etf, u"GOLD11", u"Trend Ouro ETF", u"Commodities", u"valorizacao", 16.2, 0, 0 },
    { T::etf, u"NASD11", u"Trend Nasdaq 100 ETF", u"Índice", u"valorizacao", 17.8, 0, 0 },
    { T::etf, u"XINA11", u"Trend China ETF", u"Índice", u"valorizacao", 9.4, 0, 0 },
    { T::etf, u"ACWI11", u"Trend ACWI ETF", u"Índice", u"valorizacao", 14.1, 0, 0 },
    { T::etf, u"BOVV11", u"It Now Ibovespa ETF", u"Índice", u"valorizacao", 120.0, 0, 0 },
    { T::etf, u"IMAB11", u"It Now IMA-B ETF", u"Renda Fixa", u"renda", 84.0, 0, 0 },
    { T::etf, u"FIXA11", u"Mirae Renda Fixa Pré ETF", u"Renda Fixa", u"renda", 10.9, 0, 0 },

    { T::bdr, u"AAPL34", u"Apple DRN", u"Tecnologia", u"valorizacao", 58.0, 0.5, 0 },
    { T::bdr, u"MSFT34", u"Microsoft DRN", u"Tecnologia", u"valorizacao", 92.0, 0.7, 0 },
    { T::bdr, u"NVDC34", u"NVIDIA DRN", u"Tecnologia", u"valorizacao", 16.5, 0.1, 0 },
    { T::bdr, u"AMZO34", u"Amazon DRN", u"Consumo", u"valorizacao", 54.0, 0, 0 },
    { T::bdr, u"GOGL34", u"Alphabet DRN", u"Tecnologia", u"valorizacao", 71.0, 0.4, 0 },
    { T::bdr, u"M1TA34", u"Meta Platforms DRN", u"Tecnologia", u"valorizacao", 142.0, 0.3, 0 },
    { T::bdr, u"TSLA34", u"Tesla DRN", u"Consumo", u"valorizacao", 88.0, 0, 0 },
    { T::bdr, u"NFLX34", u"Netflix DRN", u"Comunicações", u"valorizacao", 62.0, 0, 0 },
    { T::bdr, u"DISB34", u"Walt Disney DRN", u"Comunicações", u"valorizacao", 48.0, 0.8, 0 },
    { T::bdr, u"JPMC34", u"JPMorgan Chase DRN", u"Financeiro", u"equilibrio", 118.0, 2.1, 0 },
    { T::bdr, u"COCA34", u"Coca-Cola DRN", u"Consumo", u"renda", 66.0, 2.9, 0 },
    { T::bdr, u"MCDC34", u"McDonald's DRN", u"Consumo", u"renda", 77.0, 2.2, 0 },
    { T::bdr, u"BERK34", u"Berkshire Hathaway DRN", u"Financeiro", u"equilibrio", 132.0, 0, 0 },
    { T::bdr, u"MELI34", u"MercadoLibre DRN", u"Consumo", u"valorizacao", 104.0, 0, 0 },

    { T::cripto, u"BTC", u"Bitcoin", u"Cripto", u"valorizacao", 480000.0, 0, 0 },
    { T::cripto, u"ETH", u"Ethereum", u"Cripto", u"valorizacao", 17500.0, 0, 0 },
    { T::cripto, u"SOL", u"Solana", u"Cripto", u"valorizacao", 880.0, 0, 0 },
    { T::cripto, u"ADA", u"Cardano", u"Cripto", u"valorizacao", 3.6, 0, 0 },
};

// These rows have no ticker, so their items can be reached by position through enesimo() but not
// by item().
struct LinhaRF {
    T tipo;
    // Joined with the issuer to form the name, as in "CDB Banco Inter", and also kept alone for
    // tipoTexto().
    const char16_t* produto;
    const char16_t* emissor;
    // Decides how to read the rate below: 110 with CDI is 110% of that index, 12.4 with PREFIXADO
    // is 12.4% a year.
    const char16_t* indexador;
    double taxa; // percent of the CDI, or percent a year (over the IPCA for IPCA)
    // The two Banco Daycoval rows add up to 120000 + 95000 = 215000, the concentration in one
    // issuer that the table is meant to hold. Changing either one alters that case.
    double valor; // amount invested
    // Counted in months and not as a date, so the table doesn't age. The values 1 and 2 are the
    // two early maturities.
    int mesesAteVencer;
};

// Fixed income: Treasury titles and bank deposits. One issuer holds close to
// the deposit guarantee's limit; two products mature within two months.
constexpr LinhaRF tabelaRendaFixa[] = {
    { T::tesouro, u"Tesouro Selic", u"Tesouro Nacional", u"SELIC", 0.06, 42000.0, 30 },
    { T::tesouro, u"Tesouro IPCA+", u"Tesouro Nacional", u"IPCA", 6.9, 18500.0, 110 },
    { T::tesouro, u"Tesouro Prefixado", u"Tesouro Nacional", u"PREFIXADO", 12.4, 9800.0, 20 },
    { T::tesouro, u"Tesouro Selic", u"Tesouro Nacional", u"SELIC", 0.09, 15500.0, 54 },
    { T::tesouro, u"Tesouro IPCA+", u"Tesouro Nacional", u"IPCA", 7.2, 7400.0, 42 },
    { T::tesouro, u"Tesouro RendA+", u"Tesouro Nacional", u"IPCA", 6.6, 5200.0, 280 },
    { T::rendaFixa, u"CDB", u"Banco Inter", u"CDI", 110, 30000.0, 1 },
    { T::rendaFixa, u"CDB", u"Banco Daycoval", u"CDI", 118, 120000.0, 19 },
    { T::rendaFixa, u"LCI", u"Banco BTG Pactual", u"CDI", 93, 25000.0, 2 },
    { T::rendaFixa, u"CDB", u"Banco Pan", u"PREFIXADO", 13.2, 22000.0, 14 },
    { T::rendaFixa, u"LCA", u"Banco do Brasil", u"CDI", 91, 18000.0, 9 },
    { T::rendaFixa, u"CDB", u"Banco Daycoval", u"IPCA", 6.8, 95000.0, 31 },
    { T::rendaFixa, u"LCI", u"Caixa Econômica Federal", u"CDI", 90, 15000.0, 26 },
    { T::rendaFixa, u"CDB", u"Banco BMG", u"CDI", 125, 12000.0, 36 },
    { T::rendaFixa, u"LCA", u"Banco Sofisa", u"IPCA", 5.9, 10000.0, 40 },
    { T::rendaFixa, u"CDB", u"C6 Bank", u"CDI", 105, 8000.0, 12 },
};

struct LinhaFundo {
    const char16_t* nome;
    // Ends up in ItemCatalogo::produto, since the item's own tipo is simply "fundo".
    const char16_t* tipo; // "acoes", "imobiliario", "multimercado", "rf"
    double cota;
    double retorno; // percent a year
};

// Order counts within a kind: enesimo() numbers the rows from 0, and the first one is the model
// for made-up funds.
constexpr LinhaFundo tabelaFundos[] = {
    { u"Verde FIC FIM", u"multimercado", 2.4812, 9.5 },
    { u"SPX Nimitz FIC FIM", u"multimercado", 3.1027, 8.8 },
    { u"Alaska Black FIC FIA", u"acoes", 1.8764, 4.0 },
    { u"Itaú Ações Dividendos FIA", u"acoes", 24.551, 7.5 },
    { u"Trend DI Simples", u"rf", 1.3175, 11.0 },
    { u"Kinea Chronos FIM", u"multimercado", 1.6092, 10.2 },
};

// Reads up to the terminating zero and copies the text, so the result doesn't depend on the table.
QString t(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Flattens the three tables and two single entries into one list. Kinds may come in any order, but
// the order inside a kind is what enesimo() counts, so a row inserted in the middle shifts the
// numbers after it.
QList<ItemCatalogo> montar()
{
    QList<ItemCatalogo> itens;
    for (const Linha& l : tabelaListados)
        itens.append(ItemCatalogo { .tipo = l.tipo, .ticker = t(l.ticker), .nome = t(l.nome), .setor = t(l.setor),
            .perfil = t(l.perfil), .preco = l.preco, .dividendos = l.dividendos, .jcp = l.jcp });
    // Fields change meaning here: preco carries the amount invested and dividendos the contracted
    // rate, not a unit price and a yield. The ticker stays empty.
    for (const LinhaRF& l : tabelaRendaFixa)
        itens.append(ItemCatalogo { .tipo = l.tipo, .nome = t(l.produto) + u" " + t(l.emissor),
            .setor = QStringLiteral("Renda Fixa"), .perfil = QStringLiteral("renda"), .preco = l.valor,
            .dividendos = l.taxa, .indexador = t(l.indexador), .emissor = t(l.emissor),
            .produto = t(l.produto), .mesesAteVencer = l.mesesAteVencer });
    // The quota value goes to preco and the yearly return to dividendos. Funds have no ticker
    // either.
    for (const LinhaFundo& l : tabelaFundos)
        itens.append(ItemCatalogo { .tipo = T::fundo, .nome = t(l.nome), .setor = QStringLiteral("Fundos"),
            .perfil = QStringLiteral("equilibrio"), .preco = l.cota, .dividendos = l.retorno,
            .produto = t(l.tipo) });
    // This entry and the next give the last two kinds one item each, so enesimo() finds a model
    // for every kind named in classe().
    itens.append(ItemCatalogo { .tipo = T::outros, .ticker = QStringLiteral("OUT-PREVIDENCIAPGBL"),
        .nome = QStringLiteral("Previdência PGBL"), .setor = QStringLiteral("Previdência"),
        .perfil = QStringLiteral("equilibrio"), .preco = 26000.0, .dividendos = 9.0 });
    itens.append(ItemCatalogo { .tipo = T::caixa, .ticker = QStringLiteral("CAIXA"),
        .nome = QStringLiteral("Saldo na corretora"), .setor = QStringLiteral("Caixa"),
        .perfil = QStringLiteral("renda"), .preco = 1850.0 });
    return itens;
}

// Made-up tickers: "ZQ" and two letters, so none is a real one.
QString tickerInventado(int n, const QString& sufixo)
{
    // The two letters are n in base 26: 27 gives BB and 400 gives PK, as 400 = 15 * 26 + 10.
    // Tickers are distinct for n from 0 to 675; 676 starts again at AA. item() reverses this
    // formula.
    return QStringLiteral("ZQ") + QChar(u'A' + (n / 26) % 26) + QChar(u'A' + n % 26) + sufixo;
}

// Four capitals and one or two digits: PETR4 and TAEE11 match, BTC and CAIXA don't. The expression
// is static, so it is built once and shared by both callers.
const QRegularExpression& formaListada()
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{4}[0-9]{1,2}$"));
    return re;
}

} // namespace

// The group an asset is shown under. Treasury titles and bank deposits fall into the same one,
// though tipoTexto() tells them apart.
QString ItemCatalogo::classe() const
{
    switch (tipo) {
    case Tipo::acao: return QStringLiteral("Ações");
    case Tipo::fii: return QStringLiteral("FIIs");
    case Tipo::etf: return QStringLiteral("ETFs");
    case Tipo::bdr: return QStringLiteral("BDRs");
    case Tipo::tesouro:
    case Tipo::rendaFixa: return QStringLiteral("Renda Fixa");
    case Tipo::fundo: return QStringLiteral("Fundos");
    case Tipo::cripto: return QStringLiteral("Cripto");
    case Tipo::outros: return QStringLiteral("Outros");
    case Tipo::caixa: return QStringLiteral("Caixa");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return QStringLiteral("Outros");
}

QString ItemCatalogo::classeEvento() const
{
    switch (tipo) {
    case Tipo::fii: return QStringLiteral("FII");
    case Tipo::etf: return QStringLiteral("ETF");
    case Tipo::bdr: return QStringLiteral("BDR");
    // Whatever isn't a FII, ETF or BDR is called a share here, crypto and fixed income included.
    default: return QStringLiteral("Ação");
    }
}

QString ItemCatalogo::tipoTexto() const
{
    switch (tipo) {
    case Tipo::acao: return QStringLiteral("Ação");
    case Tipo::fii: return QStringLiteral("FII");
    case Tipo::etf: return QStringLiteral("ETF");
    case Tipo::bdr: return QStringLiteral("BDR");
    case Tipo::cripto: return QStringLiteral("Cripto");
    case Tipo::tesouro: return QStringLiteral("Tesouro");
    // Deposits are named by their product, so a row gives "CDB", "LCI" or "LCA" and not the kind.
    case Tipo::rendaFixa: return produto;
    case Tipo::fundo: return QStringLiteral("Fundo");
    case Tipo::outros:
    case Tipo::caixa: return QStringLiteral("Outros");
    }
    return QString();
}

// Goes by kind, not by the form of the ticker: Bitcoin is listed here, while
// Catalogo::tickerListado("BTC") is false.
bool ItemCatalogo::listado() const
{
    return tipo == Tipo::acao || tipo == Tipo::fii || tipo == Tipo::etf || tipo == Tipo::bdr
        || tipo == Tipo::cripto;
}

namespace Catalogo {

// Built at the first call and kept until the program ends, so references to its items stay valid.
// C++ runs the initialization once even if threads race to it.
const QList<ItemCatalogo>& itens()
{
    static const QList<ItemCatalogo> todos = montar();
    return todos;
}

// Item number n of a kind, counted from 0. It returns a copy, because past the catalog the asset
// is composed on the spot; n is expected not to be negative.
ItemCatalogo enesimo(ItemCatalogo::Tipo tipo, int n)
{
    int visto = 0;
    // The counter moves only when the kind matches, as && stops before it otherwise. If nothing is
    // returned, visto has become the number of catalog items of that kind, which the code below
    // relies on.
    for (const ItemCatalogo& i : itens())
        if (i.tipo == tipo && visto++ == n)
            return i;
    // Past the catalog: a made-up asset of the kind, priced and paying like
    // the kind's first.
    ItemCatalogo base;
    // The copy brings sector, profile, JCP share and the other fields along; only what is assigned
    // below differs from the model.
    for (const ItemCatalogo& i : itens())
        if (i.tipo == tipo) {
            base = i;
            break;
        }
    // Position among the made-up ones. The catalog has 12 ETFs, so enesimo(etf, 12) gives k = 0
    // and enesimo(etf, 15) gives k = 3.
    const int k = n - visto;
    // The generator's key is made of the kind and k alone, so the figures don't depend on which
    // assets were asked for before. The kind enters as its number: reordering the enumeration
    // would change them.
    Aleatorio a = Aleatorio::para(77, QString::number(int(tipo)) + u'-' + QString::number(k));
    switch (tipo) {
    case T::acao:
        // Each listed kind starts at its own offset: 0 for shares, 200 for FIIs, 400 for ETFs, 600
        // for BDRs. item() repeats these numbers and must be changed with them.
        base.ticker = tickerInventado(k, QStringLiteral("3"));
        base.nome = QStringLiteral("Companhia Exemplo ") + base.ticker.left(4) + QStringLiteral(" ON");
        break;
    case T::fii:
        // FIIs and ETFs share the suffix 11, so the letters alone separate them. k has to stay
        // below 200 here, or item() would take the ticker for an ETF.
        base.ticker = tickerInventado(k + 200, QStringLiteral("11"));
        base.nome = QStringLiteral("Exemplo ") + base.ticker.left(4) + QStringLiteral(" FII");
        break;
    case T::etf:
        // The first made-up ETF has code 400 and so the ticker ZQPK11, with the name "Exemplo ZQPK
        // ETF".
        base.ticker = tickerInventado(k + 400, QStringLiteral("11"));
        base.nome = QStringLiteral("Exemplo ") + base.ticker.left(4) + QStringLiteral(" ETF");
        break;
    case T::bdr:
        // Starting at 600 leaves room for 76 distinct tickers, k from 0 to 75, before the letters
        // wrap round.
        base.ticker = tickerInventado(k + 600, QStringLiteral("34"));
        base.nome = QStringLiteral("Exemplo ") + base.ticker.left(4) + QStringLiteral(" DRN");
        break;
    default:
        // Products: the same product again, at another size and maturity.
        base.nome += QStringLiteral(" ") + QString::number(k + 2);
        // Items without a ticker must stay without one. For the others the suffix gives BTC-2, a
        // form that item() doesn't rebuild.
        if (!base.ticker.isEmpty())
            base.ticker += u'-' + QString::number(k + 2);
        // Each repeat matures three months after the one before: the first Treasury row has 30
        // months, so its repeats get 33, 36 and so on.
        base.mesesAteVencer += 3 * (k + 1);
        break;
    }
    // The price is drawn before the yield; swapping the two lines would change both figures of
    // every made-up asset. From a model at 124.0 the price falls between 62.0 and 198.4.
    base.preco *= a.entre(0.5, 1.6);
    // For fixed income this scales the rate: 110% of the CDI becomes something from 77% to 143%. A
    // model that pays nothing gives assets that pay nothing.
    base.dividendos *= a.entre(0.7, 1.3);
    return base;
}

// Searches the catalog first, then tries to decode a made-up ticker. Gives nullopt for an empty
// ticker, an unknown one, or a numbered product such as BTC-2.
std::optional<ItemCatalogo> item(const QString& ticker)
{
    for (const ItemCatalogo& i : itens())
        if (!i.ticker.isEmpty() && i.ticker == ticker)
            return i;
    // A made-up listed ticker of the large accounts.
    if (ticker.startsWith(u"ZQ") && formaListada().match(ticker).hasMatch()) {
        // Undoes tickerInventado(): ZQPK11 gives 15 * 26 + 10 = 400. The form was matched just
        // before, so positions 2 and 3 hold capitals and the result is between 0 and 675.
        const int n = (ticker[2].unicode() - u'A') * 26 + (ticker[3].unicode() - u'A');
        const QString sufixo = ticker.mid(4);
        // The suffix settles BDRs and shares. Anything else is split by the code, at the offset
        // where ETFs begin.
        const T tipo = sufixo == u"34" ? T::bdr : sufixo == u"3" ? T::acao : n >= 400 ? T::etf : T::fii;
        // Must equal the offset that enesimo() adds for the same kind.
        const int base = tipo == T::acao ? 0 : tipo == T::fii ? 200 : tipo == T::etf ? 400 : 600;
        int noCatalogo = 0;
        // enesimo() counts from the start of the kind, so the catalog's own items have to be added
        // to reach the made-up ones.
        for (const ItemCatalogo& i : itens())
            noCatalogo += i.tipo == tipo ? 1 : 0;
        // For ZQPK11 this is 12 + 400 - 400 = 12, the first ETF past the catalog.
        const ItemCatalogo achado = enesimo(tipo, noCatalogo + n - base);
        // The round trip rejects suffixes that enesimo() doesn't produce: ZQAA5 is tried as a FII,
        // comes back ending in 11 and so isn't accepted.
        if (achado.ticker == ticker)
            return achado;
    }
    return std::nullopt;
}

// Tests the form alone, without consulting the catalog: ABCD3 passes although no such item exists.
bool tickerListado(const QString& ticker)
{
    return formaListada().match(ticker).hasMatch();
}

} // namespace Catalogo

} // namespace Backend
