#pragma once

// A view kept out of sight that can do ahead what its first showing would
// otherwise do (its loads, the parts it builds once on screen, the views it
// will show), a step at a time, while the window is idle.
class Preparavel {
public:
    virtual ~Preparavel() = default;

    // One step; true while more remain (the caller comes back a turn later).
    virtual bool prepararPasso() = 0;
    // Ahead of the first load, what needs no load (parts built over the
    // data on screen); nothing by default.
    virtual void adiantar() { }
    // What was prepared is prepared again by the next steps (data came
    // meanwhile); nothing by default.
    virtual void recomecar() { }
};
