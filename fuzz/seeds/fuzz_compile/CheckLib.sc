/******************************************************************************
 CheckLib.sc: what the compiler checks reach in another script: the check
 itself, a class with methods and properties, a public instance of it and
 public procedures.
******************************************************************************/
(include "sci.sh")
(script 60)
(use "Obj")

(class CheckBase of Obj
	(properties
		value 7
		step 2
	)

	(method (double)
		(return (* value 2))
	)

	(method (describe)
		(return 1)
	)

	(method (addTo pX pY)
		(return (+ (+ value pX) pY))
	)
)

(instance public checkThing of CheckBase
	(properties
		value 40
	)
)

(procedure public (Triple pX)
	(return (* pX 3))
)

// Each check reports through FlushResources, which the interpreter logs as
// "Entering room number N": 100 + the check's number when it holds, 500 + the
// number when it does not.
(procedure public (Check pNumber pHolds)
	(if (pHolds)
		FlushResources((+ 100 pNumber))
	)
	(else
		FlushResources((+ 500 pNumber))
	)
)

(procedure public (Sum3 pA pB pC)
	(return (+ pA (+ pB pC)))
)
