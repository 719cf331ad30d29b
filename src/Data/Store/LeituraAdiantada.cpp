/*
 * Reads a cached snapshot on a thread of its own in two steps. The first step is parked in
 * m_partes, where daConta blocks for it; the thread then sleeps until prosseguir, or until a
 * dismissal ends it. The second step goes into m_resto and reaches the callback through entregar,
 * queued on m_correio. The flags and both results are guarded by m_trava, while the callback and
 * its context stay on the UI thread without a lock.
 */
#include "Store/LeituraAdiantada.h"

#include "Base/Fases.h"

#include <QObject>

// The thread starts last, as m_linha is declared after every member it uses. It owns its cache,
// moved into the lambda.
LeituraAdiantada::LeituraAdiantada(CacheDisco cache)
    : m_correio(std::make_unique<QObject>()), m_linha([this, cache = std::move(cache)] { executar(cache); })
{
}

LeituraAdiantada::~LeituraAdiantada()
{
    {
        // Changed under the lock, so the thread cannot test the flag, miss the notification and
        // then sleep for good.
        const std::lock_guard trava(m_trava);
        m_dispensado = true;
    }
    m_sinal.notify_all();
    if (m_linha.joinable())
        m_linha.join();
}

void LeituraAdiantada::executar(const CacheDisco& cache)
{
    // The binary first part, when it is of the JSON file in place, spares
    // reading that file before the first window; else the JSON alone.
    std::optional<CacheDisco::Partes> partes = cache.lerCabeca();
    const bool daCabeca = partes.has_value();
    if (!daCabeca)
        partes = cache.lerEmPartes();
    // The rest is decoded from a copy of the bytes' handle: the first step
    // may be taken (and its bytes moved away) meanwhile.
    CacheDisco::Partes resto;
    // The JSON bytes are at hand, so the second step needs no second read; a snapshot that came
    // complete has none.
    if (!daCabeca && partes && !partes->completo) {
        resto.dados = partes->dados;
        resto.proventos = partes->proventos;
        resto.noticias = partes->noticias;
        partes->dados.clear();
    }
    {
        const std::lock_guard trava(m_trava);
        m_partes = std::move(partes);
        m_primeiraPronta = true;
    }
    Fases::marcar("instantaneo");
    m_sinal.notify_all();
    // Nothing is left to decode: no snapshot was read or it came whole. The callback is not called
    // in this case.
    if (!daCabeca && resto.dados.isEmpty())
        return;
    {
        std::unique_lock trava(m_trava);
        // The flags are tested before sleeping, so a prosseguir that came earlier still counts. A
        // dismissal wins when both are set.
        m_sinal.wait(trava, [this] { return m_prosseguir || m_dispensado; });
        if (m_dispensado)
            return;
    }
    if (daCabeca) {
        // The dividends and news from the JSON file, read now.
        std::optional<CacheDisco::Partes> lido = cache.lerResto();
        if (!lido) {
            publicarResto(std::nullopt);
            return;
        }
        resto = std::move(*lido);
    }
    const bool lido = CacheDisco::completar(resto);
    // Frees the raw bytes before the decoded result is handed over.
    resto.dados = QByteArray();
    Fases::marcar("instantaneo.resto");
    publicarResto(lido ? std::optional<Resto>(Resto { std::move(resto.conteudo.proventos),
                             std::move(resto.conteudo.noticias) })
                       : std::nullopt);
}

void LeituraAdiantada::publicarResto(std::optional<Resto> resto)
{
    {
        const std::lock_guard trava(m_trava);
        m_resto = std::move(resto);
        m_restoPronto = true;
    }
    QMetaObject::invokeMethod(m_correio.get(), [this] { entregar(); }, Qt::QueuedConnection);
}

std::optional<CacheDisco::Partes> LeituraAdiantada::daConta(const QString& conta)
{
    std::unique_lock trava(m_trava);
    m_sinal.wait(trava, [this] { return m_primeiraPronta; });
    // The snapshot is moved out, so a second call finds none and dismisses the rest as well.
    std::optional<CacheDisco::Partes> partes = std::exchange(m_partes, std::nullopt);
    if (conta.isEmpty() || !partes || partes->conteudo.conta != conta) {
        m_dispensado = true;
        trava.unlock();
        m_sinal.notify_all();
        return std::nullopt;
    }
    return partes;
}

void LeituraAdiantada::prosseguir()
{
    {
        const std::lock_guard trava(m_trava);
        m_prosseguir = true;
    }
    m_sinal.notify_all();
}

void LeituraAdiantada::aoCompletar(QObject* contexto, AoCompletar feito)
{
    m_contexto = contexto;
    m_feito = std::move(feito);
    QMetaObject::invokeMethod(m_correio.get(), [this] { entregar(); }, Qt::QueuedConnection);
}

void LeituraAdiantada::entregar()
{
    // Queued both by publicarResto and by aoCompletar: whichever comes first finds the other half
    // lacking and returns, and the later one delivers.
    if (!m_feito)
        return;
    std::optional<Resto> resto;
    {
        const std::lock_guard trava(m_trava);
        if (!m_restoPronto)
            return;
        resto = std::exchange(m_resto, std::nullopt);
    }
    // Emptied before the call, so a delivery still queued finds nothing to do.
    AoCompletar feito = std::exchange(m_feito, nullptr);
    if (m_contexto)
        feito(std::move(resto));
}
