#pragma once

#include <QVariant>

// A page whose view holds state of its own that the user chose (a sort made
// by a column click, a scroll position). The page host keeps built pages, so
// that state lasts across visits; when a page must be built anew (values
// hidden or shown), the new one takes what the old one left.
class EstadoVista {
public:
    virtual ~EstadoVista() = default;

    // What the view holds now, in a form only the same page reads.
    virtual QVariant estadoVista() const = 0;
    // Takes what a page of the same kind left; anything else is ignored.
    virtual void restaurarVista(const QVariant& estado) = 0;
};
