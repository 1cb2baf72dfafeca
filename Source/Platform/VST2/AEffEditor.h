#pragma once

namespace Platform::VST2
{
class AudioEffect;
struct ERect;

// The base of a plug-in's editor: it knows the effect that owns it and the parent window
// that the host gave it. The effect routes the host's editor opcodes here; without an
// override every call does nothing and answers false.
// Thread: GUI (the host thread that opens the editor).
class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* effect);
    AEffEditor(AEffEditor const&) = delete;
    AEffEditor& operator=(AEffEditor const&) = delete;
    virtual ~AEffEditor();

    virtual AudioEffect* getEffect();
    // Points *rect at the editor's rectangle, or at nothing when the editor has none.
    virtual bool getRect(ERect** rect);
    // Stores the parent window: an X11 Window id on Linux, carried in the pointer.
    virtual bool open(void* parent);
    virtual void close();
    // True while a parent window is stored.
    virtual bool isOpen();
    // The host's regular call from its GUI thread.
    virtual void idle();

protected:
    void* getSystemWindow() const;
    void setSystemWindow(void* window);

private:
    AudioEffect* m_Effect;
    void* m_SystemWindow;
};
}
