/*
 * Lays out a settings section as a column of header, box of rows and footer, and keeps the box in
 * step with which rows are shown. A row added to the section goes to `DovaSectionRows`, which
 * wraps it in a padded cell, pairs it with a divider and watches it for being shown or hidden.
 * Each such change runs `arrumar()` again, which works out the cells, dividers and box afresh from
 * the rows' own hidden flags. Section headers also register an accessibility factory, so that they
 * are announced as headings.
 */
#include "Ajustes/DovaSection.h"

#include "Ajustes/DovaSettingsMetrics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace DovaSettingsMetrics;

namespace {

class CabecalhoAcessivel final : public QAccessibleWidget {
public:
    explicit CabecalhoAcessivel(QWidget* w) : QAccessibleWidget(w, QAccessible::Heading) { }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the header wins over its visible text. The cast to `QLabel`
        // relies on the factory below, which wraps only section headers.
        if (t == QAccessible::Name) {
            const QString nome = widget()->accessibleName();
            return nome.isEmpty() ? static_cast<QLabel*>(widget())->text() : nome;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fabricaCabecalho(const QString& classe, QObject* objeto)
{
    // Qt asks the installed factories by class name, so this string has to change together with
    // the class; returning null leaves other widgets to the other factories.
    if (classe == u"DovaSectionHeader" && objeto && objeto->isWidgetType())
        return new CabecalhoAcessivel(static_cast<QWidget*>(objeto));
    return nullptr;
}

// A hairline between two rows, inset from both sides.
class Divisor final : public QWidget {
public:
    explicit Divisor(QWidget* pai) : QWidget(pai)
    {
        setObjectName(QStringLiteral("dova.section.divider"));
        setFixedHeight(rowBorderWidth);
        // The divider is decoration, so clicks on it go through to the box beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(rowHorizontalInset, 0, -rowHorizontalInset, 0), rowBorder().em(*this));
    }
};

} // namespace

// The rounded box of a section's rows: each row padded and at least a row
// high, a divider after every visible row but the last.
class DovaSectionRows final : public QWidget {
public:
    explicit DovaSectionRows(QWidget* pai) : QWidget(pai), m_coluna(new QVBoxLayout(this))
    {
        setObjectName(QStringLiteral("dova.section.rows"));
        m_coluna->setContentsMargins(0, 0, 0, 0);
        m_coluna->setSpacing(0);
        // The box starts hidden, since a section without rows shows none; `arrumar()` brings it
        // out.
        setVisible(false);
    }

    void adicionar(QWidget* linha)
    {
        auto* celula = new QWidget(this);
        celula->setObjectName(QStringLiteral("dova.section.cell"));
        celula->setMinimumHeight(rowHeight);
        auto* dentro = new QVBoxLayout(celula);
        dentro->setContentsMargins(
            rowHorizontalInset, rowVerticalInset, rowHorizontalInset, rowVerticalInset);
        dentro->setSpacing(0);
        dentro->addWidget(linha, 0, Qt::AlignVCenter);
        auto* divisor = new Divisor(this);
        m_coluna->addWidget(celula);
        m_coluna->addWidget(divisor);
        m_itens.append({ linha, celula, divisor });
        // The filter sits on the row itself, not on the cell, so showing or hiding a cell in
        // `arrumar()` does not set off another round. It only reports later changes, hence the
        // direct call that follows.
        linha->installEventFilter(this);
        arrumar();
    }

    QList<QWidget*> linhas() const
    {
        QList<QWidget*> lista;
        for (const Item& item : m_itens)
            lista.append(item.linha);
        return lista;
    }

    QList<QWidget*> divisores() const
    {
        QList<QWidget*> lista;
        // Asks for the divider's own flag rather than `isVisible()`, so the answer is right even
        // before the window is on screen.
        for (const Item& item : m_itens)
            if (!item.divisor->isHidden())
                lista.append(item.divisor);
        return lista;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // These two events tell of a row's own show or hide, not of one that comes from an
        // ancestor. The filter only observes: it returns false and the row still gets the event.
        if (evento->type() == QEvent::ShowToParent || evento->type() == QEvent::HideToParent)
            for (const Item& item : m_itens)
                if (item.linha == objeto) {
                    arrumar();
                    break;
                }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A stroke is centred on its path, so the box is drawn in by half the border (0.5 for a
        // width of 1) to keep the whole line inside the widget.
        const double meia = rowBorderWidth / 2.0;
        const QRectF caixa = QRectF(rect()).adjusted(meia, meia, -meia, -meia);
        QPainterPath forma;
        forma.addRoundedRect(caixa, rowRadius, rowRadius);
        p.fillPath(forma, rowColor().em(*this));
        p.setPen(QPen(rowBorder().em(*this), rowBorderWidth));
        p.drawPath(forma);
    }

private:
    // One row with the cell around it and the divider below it; the three are added together, in
    // the order of the column.
    struct Item {
        QWidget* linha;
        QWidget* celula;
        QWidget* divisor;
    };

    // Shows the cells of the visible rows and a divider under every one of
    // them but the last; the box itself only while some row shows.
    void arrumar()
    {
        // Finds the last row to show, or -1 if there is none. With rows shown, hidden, shown,
        // hidden, `ultima` is 2, so only the divider after row 0 appears. It has to be
        // `isHidden()`: rows in a hidden box are never `isVisible()`, and the box could not come
        // back.
        qsizetype ultima = -1;
        for (qsizetype i = 0; i < m_itens.size(); ++i)
            if (!m_itens[i].linha->isHidden())
                ultima = i;
        for (qsizetype i = 0; i < m_itens.size(); ++i) {
            const bool visivel = !m_itens[i].linha->isHidden();
            m_itens[i].celula->setVisible(visivel);
            m_itens[i].divisor->setVisible(visivel && i != ultima);
        }
        setVisible(ultima >= 0);
    }

    QVBoxLayout* m_coluna;
    QList<Item> m_itens;
};

DovaSectionHeader::DovaSectionHeader(const QString& texto, QWidget* pai) : QLabel(pai)
{
    // The static local installs the factory once for the process, when the first header is built,
    // however many headers follow.
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaCabecalho);
        return true;
    }();
    Q_UNUSED(instalada);
    setObjectName(QStringLiteral("dova.section.header"));
    setTextFormat(Qt::PlainText);
    setText(texto);
}

DovaSection::DovaSection(
    const std::optional<QString>& titulo, const std::optional<QString>& rodape, QWidget* pai)
    : QWidget(pai)
{
    QLabel* textoRodape = nullptr;
    if (rodape) {
        textoRodape = new QLabel;
        textoRodape->setTextFormat(Qt::PlainText);
        textoRodape->setText(*rodape);
    }
    // Only an absent title means no header; an empty string still makes one.
    montar(titulo ? new DovaSectionHeader(*titulo) : nullptr, textoRodape);
}

DovaSection::DovaSection(QWidget* cabecalho, QWidget* rodape, QWidget* pai) : QWidget(pai)
{
    montar(cabecalho, rodape);
}

void DovaSection::montar(QWidget* cabecalho, QWidget* rodape)
{
    setObjectName(QStringLiteral("dova.section"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);

    if (cabecalho) {
        m_cabecalho = cabecalho;
        // The parent comes before the tint, because `tingir()` picks the colour from the palette
        // of the widget's parent.
        cabecalho->setParent(this);
        cabecalho->setFont(sectionTitleFont());
        tingir(*cabecalho, textTertiary());
        cabecalho->setContentsMargins(sectionTitleHorizontalInset, 8, 0, 0);
        coluna->addWidget(cabecalho);
    }

    m_linhas = new DovaSectionRows(this);
    coluna->addWidget(m_linhas);

    if (rodape) {
        m_rodape = rodape;
        rodape->setParent(this);
        rodape->setFont(DovaFonte::fonte(12));
        tingir(*rodape, textSecondary());
        // Only a label can be told to wrap; any other footer widget keeps its own way of laying
        // out.
        if (auto* rotulo = qobject_cast<QLabel*>(rodape))
            rotulo->setWordWrap(true);
        rodape->setContentsMargins(sectionTitleHorizontalInset, 0, sectionTitleHorizontalInset, 0);
        coluna->addWidget(rodape);
    }
}

void DovaSection::adicionarLinha(QWidget* linha)
{
    if (linha)
        m_linhas->adicionar(linha);
}

QList<QWidget*> DovaSection::linhas() const
{
    return m_linhas->linhas();
}

QWidget* DovaSection::caixa() const
{
    return m_linhas;
}

QList<QWidget*> DovaSection::divisores() const
{
    return m_linhas->divisores();
}
