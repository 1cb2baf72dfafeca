#include "Vela/System/CFileJobs.h"

#include "Platform/System/FileContents.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/ICommand.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CEvent.h"
#include "Vela/System/CMessageLoop.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace Vela::System
{
struct CFileJobs::CShared
{
    CCriticalSection lock;
    // Jobs asked for and not yet ended (run or dropped unrun); the lock guards it.
    int pending = 0;
    // Set while none is pending.
    CEvent idle{true};
    // False once the owner finished: ends are no longer posted. The lock guards it.
    bool telling = true;
};

namespace
{
// A job's end on the reply invoker's thread.
class CReply : public Core::ICommand
{
public:
    CReply(CFileJobs::CDone done, bool succeeded)
        : m_Done(std::move(done))
        , m_Succeeded(succeeded)
    {
    }
    void Execute() override
    {
        if (m_Done)
            m_Done(m_Succeeded);
    }

private:
    CFileJobs::CDone m_Done;
    bool m_Succeeded;
};
}

// One job on the worker; it counts as ended when the worker deletes it, run or not.
class CFileJobs::CJob : public Core::ICommand
{
public:
    CJob(std::shared_ptr<CShared> shared, std::function<bool()> work, IThreadInvoker& replyTo, CDone done)
        : m_Shared(std::move(shared))
        , m_Work(std::move(work))
        , m_ReplyTo(replyTo)
        , m_Done(std::move(done))
    {
    }
    ~CJob() override
    {
        Core::CAutoLock const lock(&m_Shared->lock);
        if (--m_Shared->pending == 0)
            m_Shared->idle.Set();
    }
    void Execute() override
    {
        bool const succeeded = m_Work();
        // Posted under the lock, so that Finish returns only once no job can reach the invoker.
        Core::CAutoLock const lock(&m_Shared->lock);
        if (m_Shared->telling)
            m_ReplyTo.Post(new CReply(std::move(m_Done), succeeded), true);
    }
    CJob(CJob const&) = delete;
    CJob& operator=(CJob const&) = delete;

private:
    std::shared_ptr<CShared> m_Shared;
    std::function<bool()> m_Work;
    IThreadInvoker& m_ReplyTo;
    CDone m_Done;
};

CFileJobs::CFileJobs(IThreadInvoker* worker)
    : m_Worker(worker)
    , m_Shared(std::make_shared<CShared>())
{
}

CFileJobs::~CFileJobs()
{
    bool telling = false;
    {
        Core::CAutoLock const lock(&m_Shared->lock);
        telling = m_Shared->telling;
    }
    if (telling)
        Finish(kCloseLimit);
}

void CFileJobs::Write(std::string path, std::string bytes, IThreadInvoker& replyTo, CDone done)
{
    Queue([path = std::move(path), bytes = std::move(bytes)]
          { return Platform::System::WriteFileAtomically(path.c_str(), bytes.data(), bytes.size()); },
          replyTo, std::move(done));
}

void CFileJobs::Remove(std::string path, IThreadInvoker& replyTo, CDone done)
{
    Queue([path = std::move(path)] { return std::remove(path.c_str()) == 0 || errno == ENOENT; }, replyTo,
          std::move(done));
}

void CFileJobs::Fail(IThreadInvoker& replyTo, CDone done)
{
    Queue([] { return false; }, replyTo, std::move(done));
}

void CFileJobs::Queue(std::function<bool()> work, IThreadInvoker& replyTo, CDone done)
{
    IThreadInvoker* worker = nullptr;
    {
        Core::CAutoLock const lock(&m_Shared->lock);
        ++m_Shared->pending;
        m_Shared->idle.Reset();
        if (m_Worker == nullptr)
            m_Worker = &GetSharedWorker();
        worker = m_Worker;
    }
    // A worker that refuses deletes the job, which then counts as ended.
    worker->Post(new CJob(m_Shared, std::move(work), replyTo, std::move(done)), true);
}

bool CFileJobs::Finish(int milliseconds)
{
    m_Shared->idle.Wait(milliseconds);
    Core::CAutoLock const lock(&m_Shared->lock);
    m_Shared->telling = false;
    return m_Shared->pending == 0;
}

IThreadInvoker& CFileJobs::GetSharedWorker()
{
    // Its static destruction, when the module unloads, stops and joins its thread; by then
    // every engine finished its jobs.
    static CMessageLoop s_Worker;
    s_Worker.Start();
    return s_Worker;
}
}
