#ifndef VY_LAUNCHER_RANK_H
#define VY_LAUNCHER_RANK_H

// The rank the launcher gave this process, read from the launcher's
// environment, so known before MPI starts (and in programs that never start
// it): MPICH's PMI_RANK (beside its PMI_FD or PMI_PORT), PMIx's PMIX_RANK or
// Open MPI's OMPI_COMM_WORLD_RANK. -1 for a process that no launcher
// started, or whose variable holds no whole number within int.
int vyLauncherRank();

#endif
