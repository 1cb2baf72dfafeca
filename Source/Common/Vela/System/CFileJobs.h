#pragma once

#include "Vela/System/IThreadInvoker.h"

#include <functional>
#include <memory>
#include <string>

namespace Vela::System
{
// Replaces and removes files on a worker thread, one job after another in the order they were
// asked for, so that the disk's waits (the flush that keeps a replaced file whole takes
// hundreds of milliseconds on a busy disk) stay off the thread that asks; each job's end is
// posted to the invoker that the asker names. An owner (a plug-in engine) makes one over the
// process's file worker, which all share, so that jobs on one file keep their order whichever
// owner asked. A job keeps its own path and bytes: once its owner stopped waiting (Finish), it
// still does its file work but tells nobody.
// A job's end has two parts: the owner's, which settles the owner's own state and runs once
// for every job, and the asker's, which goes with the reply invoker: when that invoker drops
// the end (its window closed), the owner's part runs on the worker instead. Owners' parts run
// one at a time, each after those of the jobs that ended before it, under the ends lock (its
// rank among the plug-in's locks: Source/LOCKS.md).
class CFileJobs
{
public:
    // What a job's end hands on: whether the file work succeeded.
    using CDone = std::function<void(bool succeeded)>;
    // A job's end: first the owner's part, on the reply invoker's thread or, when that invoker
    // dropped the end, on the worker's; then the asker's, on the reply invoker's thread only.
    // Either may be empty.
    struct CEnd
    {
        CDone own;
        CDone reply;
    };

    // The worker is borrowed and outlives every job asked of it and every end posted; null is
    // the process's shared worker, started by the first job, not before: hosts make effects to
    // scan them.
    // Thread: any.
    explicit CFileJobs(IThreadInvoker* worker);
    // Finishes with the limit of kCloseLimit unless the owner finished before.
    // Thread: any but the worker's.
    ~CFileJobs();

    // Replaces the file at the path with the bytes, all or nothing (a temporary file beside it,
    // flushed to the disk, renamed over it), then posts the end with the result to replyTo,
    // which lives until Finish returned.
    // Thread: any. Allocates; never waits for the disk.
    void Write(std::string path, std::string bytes, IThreadInvoker& replyTo, CEnd end);
    // Removes the file at the path; a missing file counts as removed.
    void Remove(std::string path, IThreadInvoker& replyTo, CEnd end);
    // A failure told in its turn, after the ends of the jobs asked before it: for work that
    // failed before it reached the disk, so that its end does not overtake earlier ones.
    void Fail(IThreadInvoker& replyTo, CEnd end);

    // Runs now, on the calling thread, the owner's parts of the jobs that ended and whose reply
    // has not run them yet (a dropped one's included): a reader of what they settle then sees
    // every end so far, and no end left over from a closed window settles it under the reader.
    // Thread: any. Takes the ends lock.
    void CatchUp();

    // Waits, up to the limit, until every job asked so far has ended, and then for an owner's
    // part that runs; from then on no part of an end starts or is posted, so that the reply
    // invokers and the owner may go. Jobs still queued keep their file work. True when none was
    // left. Later calls wait again but tell nothing either.
    // Thread: any but the worker's; the reply invokers' threads do not wait for the caller.
    // Takes the ends lock.
    bool Finish(int milliseconds);

    // How long an owner that closes waits for the files it was asked to write: a save that the
    // user asked for just before closing reaches the disk, and a disk that hangs longer does
    // not hold the host's thread for good.
    static constexpr int kCloseLimit = 5000;

    // The process's file worker: one thread, started on the first call, that runs its jobs in
    // the order posted; it ends when the module unloads.
    // Thread: any.
    static IThreadInvoker& GetSharedWorker();

    CFileJobs(CFileJobs const&) = delete;
    CFileJobs& operator=(CFileJobs const&) = delete;

private:
    struct CShared;
    class CJob;
    class CReply;
    class COwnTurn;

    void Queue(std::function<bool()> work, IThreadInvoker& replyTo, CEnd end);

    // The worker, the jobs' count, the ended jobs and the reply switch, which queued jobs and
    // posted ends keep beyond this object.
    std::shared_ptr<CShared> m_Shared;
};
}
