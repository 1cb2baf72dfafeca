#include "Vela/System/CFileJobs.h"

#include "Platform/System/FileContents.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/ICommand.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CEvent.h"
#include "Vela/System/CMessageLoop.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <utility>

namespace Vela::System
{
struct CFileJobs::CShared
{
    // An ended job whose owner's part has not run yet.
    struct CEnded
    {
        std::uint64_t turn;
        CDone own;
        bool succeeded;
    };

    // Guards everything below but the ends lock.
    CCriticalSection lock{Platform::Locks::ELock::FileJobs};
    // Null until the first job for the shared worker.
    IThreadInvoker* worker = nullptr;
    // Jobs asked for and not yet ended (run or dropped unrun).
    int pending = 0;
    // Set while none is pending.
    CEvent idle{true};
    // False once the owner finished: ends are no longer posted nor run.
    bool telling = true;
    // The jobs ended so far; numbers each end's turn.
    std::uint64_t endedCount = 0;
    // In the order the jobs ended.
    std::deque<CEnded> ended;
    // Held while owners' parts run: one at a time, in turn, and Finish waits for the one that
    // runs. Taken before the locks that those parts take.
    CCriticalSection endsLock{Platform::Locks::ELock::FileJobEnds};

    // Runs the owner's parts of the ended jobs up to the turn that have not run yet; false once
    // the owner finished. The caller holds the ends lock.
    bool RunOwnParts(std::uint64_t lastTurn)
    {
        for (;;)
        {
            CEnded next;
            {
                Core::CAutoLock const guard(&lock);
                if (!telling)
                    return false;
                if (ended.empty() || ended.front().turn > lastTurn)
                    return true;
                next = std::move(ended.front());
                ended.pop_front();
            }
            if (next.own)
                next.own(next.succeeded);
        }
    }
};

// The owner's parts up to a turn whose reply was dropped, on the worker.
class CFileJobs::COwnTurn : public Core::ICommand
{
public:
    COwnTurn(std::shared_ptr<CShared> shared, std::uint64_t turn)
        : m_Shared(std::move(shared))
        , m_Turn(turn)
    {
    }
    void Execute() override
    {
        Core::CAutoLock const running(&m_Shared->endsLock);
        m_Shared->RunOwnParts(m_Turn);
    }

private:
    std::shared_ptr<CShared> m_Shared;
    std::uint64_t m_Turn;
};

// A job's end on the reply invoker's thread. An invoker that drops it unrun (refused, or
// cancelled as its window closed) leaves the owner's part to the worker, which outlives every
// job and every reply.
class CFileJobs::CReply : public Core::ICommand
{
public:
    CReply(std::shared_ptr<CShared> shared, IThreadInvoker& worker, std::uint64_t turn, CDone reply, bool succeeded)
        : m_Shared(std::move(shared))
        , m_Worker(worker)
        , m_Turn(turn)
        , m_Reply(std::move(reply))
        , m_Succeeded(succeeded)
    {
    }
    // Without the shared lock: an invoker may drop its calls under a lock of its own that a
    // job's post takes after the shared lock. After Finish the turn runs nothing.
    ~CReply() override
    {
        if (!m_Ran)
            m_Worker.Post(new COwnTurn(m_Shared, m_Turn), true);
    }
    void Execute() override
    {
        m_Ran = true;
        bool telling = false;
        {
            Core::CAutoLock const running(&m_Shared->endsLock);
            telling = m_Shared->RunOwnParts(m_Turn);
        }
        // The asker's part keeps its turn through the invoker's order, and runs without the ends
        // lock: the asker takes its own locks (an editor's lock) before that one.
        if (telling && m_Reply)
            m_Reply(m_Succeeded);
    }
    CReply(CReply const&) = delete;
    CReply& operator=(CReply const&) = delete;

private:
    std::shared_ptr<CShared> m_Shared;
    IThreadInvoker& m_Worker;
    std::uint64_t m_Turn;
    CDone m_Reply;
    bool m_Succeeded;
    bool m_Ran = false;
};

// One job on the worker; it counts as ended when the worker deletes it, run or not.
class CFileJobs::CJob : public Core::ICommand
{
public:
    CJob(std::shared_ptr<CShared> shared, std::function<bool()> work, IThreadInvoker& replyTo, CEnd end)
        : m_Shared(std::move(shared))
        , m_Work(std::move(work))
        , m_ReplyTo(replyTo)
        , m_End(std::move(end))
    {
    }
    ~CJob() override
    {
        Core::CAutoLock const guard(&m_Shared->lock);
        if (--m_Shared->pending == 0)
            m_Shared->idle.Set();
    }
    void Execute() override
    {
        bool const succeeded = m_Work();
        // Posted under the lock, so that Finish returns only once no job can reach the invoker.
        Core::CAutoLock const guard(&m_Shared->lock);
        if (!m_Shared->telling)
            return;
        std::uint64_t const turn = ++m_Shared->endedCount;
        m_Shared->ended.push_back({turn, std::move(m_End.own), succeeded});
        m_ReplyTo.Post(new CReply(m_Shared, *m_Shared->worker, turn, std::move(m_End.reply), succeeded), true);
    }
    CJob(CJob const&) = delete;
    CJob& operator=(CJob const&) = delete;

private:
    std::shared_ptr<CShared> m_Shared;
    std::function<bool()> m_Work;
    IThreadInvoker& m_ReplyTo;
    CEnd m_End;
};

CFileJobs::CFileJobs(IThreadInvoker* worker)
    : m_Shared(std::make_shared<CShared>())
{
    m_Shared->worker = worker;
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

void CFileJobs::Write(std::string path, std::string bytes, IThreadInvoker& replyTo, CEnd end)
{
    Queue([path = std::move(path), bytes = std::move(bytes)]
          { return Platform::System::WriteFileAtomically(path.c_str(), bytes.data(), bytes.size()); },
          replyTo, std::move(end));
}

void CFileJobs::Remove(std::string path, IThreadInvoker& replyTo, CEnd end)
{
    Queue([path = std::move(path)] { return std::remove(path.c_str()) == 0 || errno == ENOENT; }, replyTo,
          std::move(end));
}

void CFileJobs::Fail(IThreadInvoker& replyTo, CEnd end)
{
    Queue([] { return false; }, replyTo, std::move(end));
}

void CFileJobs::Queue(std::function<bool()> work, IThreadInvoker& replyTo, CEnd end)
{
    IThreadInvoker* worker = nullptr;
    {
        Core::CAutoLock const lock(&m_Shared->lock);
        ++m_Shared->pending;
        m_Shared->idle.Reset();
        if (m_Shared->worker == nullptr)
            m_Shared->worker = &GetSharedWorker();
        worker = m_Shared->worker;
    }
    // A worker that refuses deletes the job, which then counts as ended.
    worker->Post(new CJob(m_Shared, std::move(work), replyTo, std::move(end)), true);
}

void CFileJobs::CatchUp()
{
    Core::CAutoLock const running(&m_Shared->endsLock);
    m_Shared->RunOwnParts(std::numeric_limits<std::uint64_t>::max());
}

bool CFileJobs::Finish(int milliseconds)
{
    m_Shared->idle.Wait(milliseconds);
    Core::CAutoLock const running(&m_Shared->endsLock);
    Core::CAutoLock const lock(&m_Shared->lock);
    m_Shared->telling = false;
    m_Shared->ended.clear();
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
