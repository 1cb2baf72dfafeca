/*
 * Defines OpenGL and GLU functions under their real names, each of which adds one to a shared
 * counter and draws nothing. A test sets the counter to zero, exercises the view and then reads
 * how many calls arrived. An entry point without a definition here goes uncounted, so a new OpenGL
 * call in the view needs one as well, or a test expecting zero would miss it.
 */
#include "GLCallCounter.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Vela::GUI::OpenGL::Testing
{
namespace
{
// Inline: the definitions after it, outside it, use its helpers.
inline namespace VELA_TEST_FILE
{
// One total for the whole executable, carried from test to test until it is reset. It is a plain
// int without locking, so the calls and the reading belong on one thread.
int s_Calls = 0;

void Count()
{
    ++s_Calls;
}
}
}

int GetGLCallCount()
{
    return s_Calls;
}

void ResetGLCallCount()
{
    s_Calls = 0;
}
}

using Vela::GUI::OpenGL::Testing::Count;

// C linkage gives these the unmangled names that callers link against; the signatures must match
// the declarations in the GL headers.
extern "C"
{
    GLubyte const* GLAPIENTRY glGetString(GLenum)
    {
        Count();
        // Null is also what OpenGL returns on an error, so a caller must be ready for it.
        return nullptr;
    }
    void GLAPIENTRY glViewport(GLint, GLint, GLsizei, GLsizei)
    {
        Count();
    }
    void GLAPIENTRY glMatrixMode(GLenum)
    {
        Count();
    }
    void GLAPIENTRY glLoadIdentity()
    {
        Count();
    }
    void GLAPIENTRY glHint(GLenum, GLenum)
    {
        Count();
    }
    void GLAPIENTRY glClearDepth(GLclampd)
    {
        Count();
    }
    void GLAPIENTRY glEnable(GLenum)
    {
        Count();
    }
    void GLAPIENTRY glDepthFunc(GLenum)
    {
        Count();
    }
    void GLAPIENTRY glClearColor(GLclampf, GLclampf, GLclampf, GLclampf)
    {
        Count();
    }
    void GLAPIENTRY glBlendFunc(GLenum, GLenum)
    {
        Count();
    }
    void GLAPIENTRY glShadeModel(GLenum)
    {
        Count();
    }
    void GLAPIENTRY glClear(GLbitfield)
    {
        Count();
    }
    void GLAPIENTRY glPushMatrix()
    {
        Count();
    }
    void GLAPIENTRY glPopMatrix()
    {
        Count();
    }
    void GLAPIENTRY glTranslatef(GLfloat, GLfloat, GLfloat)
    {
        Count();
    }
    void GLAPIENTRY glRotatef(GLfloat, GLfloat, GLfloat, GLfloat)
    {
        Count();
    }
    void GLAPIENTRY glScalef(GLfloat, GLfloat, GLfloat)
    {
        Count();
    }
    void GLAPIENTRY glMultMatrixf(GLfloat const*)
    {
        Count();
    }
    void GLAPIENTRY glBegin(GLenum)
    {
        Count();
    }
    void GLAPIENTRY glEnd()
    {
        Count();
    }
    void GLAPIENTRY glPolygonMode(GLenum, GLenum)
    {
        Count();
    }
    void GLAPIENTRY glColor4d(GLdouble, GLdouble, GLdouble, GLdouble)
    {
        Count();
    }
    void GLAPIENTRY glVertex3d(GLdouble, GLdouble, GLdouble)
    {
        Count();
    }
    void GLAPIENTRY glColor3f(GLfloat, GLfloat, GLfloat)
    {
        Count();
    }
    void GLAPIENTRY glColor3fv(GLfloat const*)
    {
        Count();
    }
    void GLAPIENTRY glVertex3fv(GLfloat const*)
    {
        Count();
    }
    // The output array stays unwritten, here and in the other queries and glReadPixels: a caller
    // reads back whatever it put there before.
    void GLAPIENTRY glGetIntegerv(GLenum, GLint*)
    {
        Count();
    }
    void GLAPIENTRY glGetFloatv(GLenum, GLfloat*)
    {
        Count();
    }
    void GLAPIENTRY glGetDoublev(GLenum, GLdouble*)
    {
        Count();
    }
    void GLAPIENTRY glReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*)
    {
        Count();
    }
    void GLAPIENTRY gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble)
    {
        Count();
    }
    GLint GLAPIENTRY gluProject(GLdouble, GLdouble, GLdouble, GLdouble const*, GLdouble const*, GLint const*, GLdouble*,
                                GLdouble*, GLdouble*)
    {
        Count();
        // GL_FALSE reports a failed projection, which tells the caller not to use the three
        // outputs, left untouched here.
        return GL_FALSE;
    }
    GLint GLAPIENTRY gluUnProject(GLdouble, GLdouble, GLdouble, GLdouble const*, GLdouble const*, GLint const*,
                                  GLdouble*, GLdouble*, GLdouble*)
    {
        Count();
        return GL_FALSE;
    }
}
