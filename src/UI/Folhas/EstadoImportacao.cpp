/*
 * Reads a statement file into a `LeituraArquivo` and keeps the state of an import built on it. The
 * order is `iniciarLeitura`, which clears the last file's results, then `LeituraArquivo::ler`,
 * which touches no state, then `aplicar`, which copies the result in. The other methods derive
 * their answers from that state on each call and change nothing.
 */
#include "Folhas/EstadoImportacao.h"

#include "Importacao/LeitorImportacao.h"

#include <QFileInfo>

#include <algorithm>

// Each failing step returns with its error and what was learned so far: a file of unknown type
// still reports its size and mark.
LeituraArquivo LeituraArquivo::ler(const QString& caminho)
{
    LeituraArquivo r;
    r.caminho = caminho;
    auto lido = ArquivoImportacao::ler(caminho);
    if (!lido) {
        r.erro = lido.erro().descricao();
        return r;
    }
    r.tamanho = lido->dados.size();
    r.marca = lido->marca;
    auto tipo = TipoArquivoImportacao::detectar(QFileInfo(caminho).fileName(), lido->dados);
    if (!tipo) {
        r.erro = tipo.erro().errorDescription();
        return r;
    }
    r.tipo = tipo.valor();
    auto previa = LeitorImportacao::previa(lido->dados, tipo.valor());
    if (!previa) {
        r.erro = previa.erro().errorDescription();
        r.recusadas = previa.erro().ignoradas();
        return r;
    }
    // No early return here: a preview without lines is kept beside its error, which is why
    // `problema` and `chavePrevia` test the lines as well.
    if (previa->linhas.isEmpty()) {
        r.erro = ErroImportacao(ErroImportacao::nenhumAtivo).errorDescription();
        r.recusadas = previa->ignoradas;
    }
    r.previa = std::move(previa).valor();
    // The bytes move out last, since detection and preview both read them.
    r.dados = std::move(lido).valor().dados;
    return r;
}

// The user's choice in `quantidade` stays stored while overridden, so it counts again once the
// mode is no longer replace and the server has a preview.
QuantidadeImportacao EstadoImportacao::quantidadeEfetiva() const
{
    if (modo == ModoImportacao::replace || !servidorTemPrevia)
        return QuantidadeImportacao::somar;
    return quantidade;
}

std::optional<QString> EstadoImportacao::problema() const
{
    if (previa && !previa->linhas.isEmpty() && !erroArquivo && !lendo)
        return std::nullopt;
    return QStringLiteral("Choose a file to import.");
}

// Uses the effective quantity: in replace mode, changing `quantidade` leaves the key as it was.
// Empty means there is nothing to preview.
QString EstadoImportacao::chavePrevia() const
{
    if (!arquivo || !previa || previa->linhas.isEmpty())
        return QString();
    return *arquivo + u'|' + modo.rawValue() + u'|' + quantidadeEfetiva().rawValue();
}

// A stored plan wins; otherwise one is worked out locally, from an empty preview when no file has
// been read.
PlanoImportacao EstadoImportacao::planoEfetivo(const QList<Ativo>& carteira) const
{
    if (plano)
        return *plano;
    return PlanoImportacao::local(previa.value_or(PreviaImportacao {}), carteira, modo, quantidadeEfetiva());
}

std::optional<ExtratoLido> EstadoImportacao::extrato() const
{
    if (!arquivo || !tipo || !previa)
        return std::nullopt;
    return ExtratoLido { dados, *tipo, *previa };
}

bool EstadoImportacao::temPosicaoDeLinha(const QList<Ativo>& carteira) const
{
    if (!previa)
        return false;
    return std::any_of(previa->linhas.begin(), previa->linhas.end(), [&](const PreviaImportacao::Linha& l) {
        return std::any_of(carteira.begin(), carteira.end(), [&](const Ativo& a) { return a.ticker == l.ticker; });
    });
}

// `modo` and `quantidade` survive a change of file.
void EstadoImportacao::iniciarLeitura(const QString& caminho)
{
    arquivo = caminho;
    lendo = true;
    tipo.reset();
    tamanho = 0;
    previa.reset();
    plano.reset();
    erroArquivo.reset();
    erro.reset();
    recusadas.clear();
    recusadasDoServidor = false;
    dados.clear();
    marca.reset();
}

// `leitura.caminho` is not compared with `arquivo`, so the caller must pass the reading of the
// current file.
void EstadoImportacao::aplicar(const LeituraArquivo& leitura)
{
    lendo = false;
    tipo = leitura.tipo;
    tamanho = leitura.tamanho;
    previa = leitura.previa;
    erroArquivo = leitura.erro;
    recusadas = leitura.recusadas;
    dados = leitura.dados;
    marca = leitura.marca;
}
